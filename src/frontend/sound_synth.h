#pragma once
// Clips made from their descriptions in content/sounds.json, so engines, drills, beeps and
// jingles are heard without sound files. A description (the clip's keys besides name and
// length; every key is optional):
//
//   "wave":     "sine" | "square" | "saw" | "triangle"       (default "sine")
//   "tone":     frequency in Hz at the start                 (0 or absent: no tone)
//   "toneEnd":  frequency at the end of the clip, swept exponentially (default: tone)
//   "notes":    [[Hz, seconds], ...] played one after another instead of "tone"; 0 Hz rests
//   "noise":    0..1 share of noise mixed with the tone (1: noise only)
//   "noiseCutoff": low-pass of the noise in Hz (default: none; low values rumble)
//   "tremolo":  {"rate": Hz, "depth": 0..1}  loudness wobble (engines, drills)
//   "vibrato":  {"rate": Hz, "depth": Hz}     pitch wobble
//   "envelope": [attack, decay, sustain, release]  seconds, sustain level 0..1, seconds;
//               applied to each note (or the whole clip), release ending at its end
//               (default [0.005, 0, 1, 0.01])
//   "gain":     0..1 (default 0.8)
//   "seed":     noise seed (default 1), so a clip sounds the same every run
//
// For a looping clip choose whole periods over the length (55 Hz over 1 s) and an envelope
// without attack or release, so the seam is not heard. Unknown keys and wrong types are
// reported by check() and ignored by synthesize().
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sc::frontend {

// Mono samples, -1..1, `sampleRate` per second, `length` seconds long.
std::vector<float> synthesize(const nlohmann::json& description, float length, int sampleRate);

// The problems of a description, one line each (empty when it is fine).
std::vector<std::string> checkSoundDescription(const nlohmann::json& description);

}  // namespace sc::frontend
