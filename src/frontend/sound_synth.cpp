/*
 * Renders a JSON sound description into mono float samples, and separately lists the mistakes in
 * such a description. For rendering, read() turns the JSON into a Description, replacing or
 * clamping what it cannot use, and synthesize() then walks the notes in order, mixing wave and
 * noise and applying tremolo, envelope and gain. Oscillator phase, filter and noise state carry on
 * from note to note. There is no outside randomness, so equal inputs give equal clips.
 * checkSoundDescription() does not go through read(), so a new key has to be added to both.
 */
#include "frontend/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sc::frontend {

namespace {

using nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Sine, Square, Saw, Triangle };

struct Envelope {
    float attack = 0.005f, decay = 0, sustain = 1, release = 0.01f;
    // Loudness `t` seconds into a note `length` long.
    float at(float t, float length) const {
        float level = 1;
        // The strict comparisons skip an attack or decay of zero for any t from 0 up, so neither
        // divides by zero. With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives 1 - 0.5 * 0.1
        // / 0.2 = 0.75.
        if (t < attack)
            level = t / attack;
        else if (t < attack + decay)
            level = 1 - (1 - sustain) * (t - attack) / decay;
        else
            level = sustain;
        // The release scales whatever level was reached, so a note too short for its attack and
        // decay still fades to zero at its end.
        const float left = length - t;
        if (release > 0 && left < release) level *= std::max(0.0f, left / release);
        return level;
    }
};

struct Note {
    float freq, seconds;
};

// The defaults describe silence: no tone, no notes and no noise. Tones and vibratoDepth are in Hz,
// while tremoloDepth and noise are shares from 0 to 1.
struct Description {
    Wave wave = Wave::Sine;
    float tone = 0, toneEnd = -1;
    std::vector<Note> notes;
    float noise = 0, noiseCutoff = 0;
    float tremoloRate = 0, tremoloDepth = 0;
    float vibratoRate = 0, vibratoDepth = 0;
    Envelope envelope;
    float gain = 0.8f;
    std::uint32_t seed = 1;
};

// A missing, non-numeric or infinite value yields the fallback instead of an error.
float number(const json& d, const char* key, float fallback) {
    auto it = d.find(key);
    return it != d.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<float>()
                                                                                : fallback;
}

// Leaves rate and depth as they were when the key is missing or is not an object.
void wobble(const json& d, const char* key, float& rate, float& depth) {
    auto it = d.find(key);
    if (it == d.end() || !it->is_object()) return;
    rate = std::max(0.0f, number(*it, "rate", 0));
    depth = std::max(0.0f, number(*it, "depth", 0));
}

Description read(const json& d) {
    Description out;
    if (!d.is_object()) return out;
    if (auto w = d.find("wave"); w != d.end() && w->is_string()) {
        const std::string s = w->get<std::string>();
        out.wave = s == "square"     ? Wave::Square
                   : s == "saw"      ? Wave::Saw
                   : s == "triangle" ? Wave::Triangle
                                     : Wave::Sine;
    }
    out.tone = std::max(0.0f, number(d, "tone", 0));
    // Falls back to the start tone, which synthesize() takes as no sweep.
    out.toneEnd = std::max(0.0f, number(d, "toneEnd", out.tone));
    // Malformed entries are skipped and the rest still play. A frequency of 0, also what a
    // negative one becomes, is a rest.
    if (auto n = d.find("notes"); n != d.end() && n->is_array())
        for (const json& note : *n)
            if (note.is_array() && note.size() == 2 && note[0].is_number() && note[1].is_number())
                out.notes.push_back(
                    {std::max(0.0f, note[0].get<float>()), std::max(0.0f, note[1].get<float>())});
    out.noise = std::clamp(number(d, "noise", 0), 0.0f, 1.0f);
    out.noiseCutoff = std::max(0.0f, number(d, "noiseCutoff", 0));
    wobble(d, "tremolo", out.tremoloRate, out.tremoloDepth);
    // A depth above 1 would turn the tremolo factor negative. Vibrato depth is in Hz and has no
    // such limit.
    out.tremoloDepth = std::min(out.tremoloDepth, 1.0f);
    wobble(d, "vibrato", out.vibratoRate, out.vibratoDepth);
    if (auto e = d.find("envelope"); e != d.end() && e->is_array() && e->size() == 4) {
        float v[4];
        bool ok = true;
        for (int i = 0; i < 4; ++i) {
            ok = ok && (*e)[i].is_number();
            v[i] = ok ? std::max(0.0f, (*e)[i].get<float>()) : 0;
        }
        // All or nothing: one non-numeric entry keeps the whole default envelope.
        if (ok) out.envelope = {v[0], v[1], std::min(v[2], 1.0f), v[3]};
    }
    out.gain = std::clamp(number(d, "gain", 0.8f), 0.0f, 1.0f);
    out.seed = static_cast<std::uint32_t>(std::max(1.0f, number(d, "seed", 1)));
    return out;
}

float waveAt(Wave w, double phase) {  // phase in cycles
    // Keeps only the fraction of a cycle. The triangle then runs from -1 at 0 up to 1 at 0.5 and
    // back down.
    const double f = phase - std::floor(phase);
    switch (w) {
        case Wave::Square:
            return f < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2 * f - 1);
        case Wave::Triangle:
            return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        default:
            return static_cast<float>(std::sin(kTwoPi * f));
    }
}

// A small, fixed noise source: the same clip every run.
class Noise {
public:
    // A state of zero would stay zero under the shifts and xors below, so it is replaced by 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

}  // namespace

std::vector<float> synthesize(const json& description, float length, int sampleRate) {
    // Written as !(length > 0) so that a NaN length is turned away too.
    if (!(length > 0) || sampleRate <= 0) return {};
    const Description d = read(description);
    const std::size_t count = static_cast<std::size_t>(std::ceil(length * sampleRate));
    // Starts out silent, so whatever lies beyond the last note needs no further work.
    std::vector<float> out(count, 0.0f);

    // The notes to play: the list, or one note over the whole clip.
    std::vector<Note> notes = d.notes;
    const bool sweep = notes.empty();
    if (sweep) notes.push_back({d.tone, length});

    Noise noise(d.seed);
    float lowpass = 0;
    // Coefficient of a one-pole low-pass: a cutoff of 1000 Hz at 44100 samples per second gives
    // about 0.133. Without a cutoff it is 1, which passes the noise through unchanged.
    const float alpha = d.noiseCutoff > 0
                            ? static_cast<float>(1 - std::exp(-kTwoPi * d.noiseCutoff / sampleRate))
                            : 1.0f;
    // Summed step by step rather than computed as freq * t, because the wave would jump whenever a
    // sweep, the vibrato or a new note changes the frequency.
    double phase = 0;
    std::size_t i = 0;
    float noteStart = 0;
    for (const Note& note : notes) {
        // Each end is rounded from the running time, not from the note's own length, so rounding
        // to samples does not add up over the list. Notes past the end of the clip are cut.
        const std::size_t end = std::min(
            count, static_cast<std::size_t>(std::llround((noteStart + note.seconds) * sampleRate)));
        const float noteLength = note.seconds;
        for (; i < end; ++i) {
            const float t = static_cast<float>(i) / sampleRate;  // into the clip
            const float tn = t - noteStart;                      // into the note
            float freq = note.freq;
            // Sweeps by equal pitch ratios: from 200 to 800 Hz the halfway point is 400. Both ends
            // must be above zero for the ratio to make sense.
            if (sweep && d.toneEnd != d.tone && d.tone > 0 && d.toneEnd > 0)
                freq = d.tone * std::pow(d.toneEnd / d.tone, t / length);
            if (d.vibratoDepth > 0)
                freq += d.vibratoDepth * static_cast<float>(std::sin(kTwoPi * d.vibratoRate * t));
            float s = 0;
            // Vibrato can push the frequency to zero or below; the phase then holds still and the
            // wave adds nothing.
            if (freq > 0) {
                phase += freq / sampleRate;
                s = waveAt(d.wave, phase) * (1 - d.noise);
            }
            // A rest in a note list silences the noise as well, while a clip without notes may be
            // pure noise with no tone. The generator only advances here, so rests use up no noise
            // values.
            if (d.noise > 0 && (note.freq > 0 || d.notes.empty())) {
                lowpass += alpha * (noise.next() - lowpass);
                // A low-passed noise is quieter; lift it back toward full scale.
                const float lift = d.noiseCutoff > 0 ? std::min(4.0f, 1 / std::sqrt(alpha)) : 1;
                s += std::clamp(lowpass * lift, -1.0f, 1.0f) * d.noise;
            }
            // The factor starts at 1 and dips to 1 - depth: a depth of 0.4 swings between 1 and
            // 0.6.
            if (d.tremoloDepth > 0)
                s *= 1 - d.tremoloDepth * 0.5f *
                             (1 - static_cast<float>(std::cos(kTwoPi * d.tremoloRate * t)));
            // The envelope restarts with each note because it gets the time into the note, not
            // into the clip.
            const float level =
                note.freq > 0 || (sweep && d.noise > 0) ? d.envelope.at(tn, noteLength) : 0;
            out[i] = std::clamp(s * level * d.gain, -1.0f, 1.0f);
        }
        noteStart += note.seconds;
    }
    return out;
}

std::vector<std::string> checkSoundDescription(const json& d) {
    std::vector<std::string> problems;
    // Stops here, as the loop below needs keys to go through.
    if (!d.is_object()) return {"the description is not an object"};
    static const char* known[] = {"wave",    "tone",    "toneEnd",  "notes", "noise", "noiseCutoff",
                                  "tremolo", "vibrato", "envelope", "gain",  "seed",  "about"};
    // Only keys that are present are examined, so none is required. Ranges are not reported
    // either: a gain of 5 passes here and read() clamps it to 1.
    for (auto it = d.begin(); it != d.end(); ++it) {
        if (std::find_if(std::begin(known), std::end(known),
                         [&](const char* k) { return it.key() == k; }) == std::end(known)) {
            problems.push_back("unknown key '" + it.key() + "'");
            continue;
        }
        const json& v = *it;
        const std::string& k = it.key();
        if (k == "wave") {
            const bool ok =
                v.is_string() && (v == "sine" || v == "square" || v == "saw" || v == "triangle");
            if (!ok) problems.push_back("wave: expected sine, square, saw or triangle");
        } else if (k == "notes") {
            bool ok = v.is_array();
            // A value that is not an array is swapped for an empty one, so the loop does nothing
            // and `ok` stays false for the message.
            for (const json& n : ok ? v : json::array())
                ok = ok && n.is_array() && n.size() == 2 && n[0].is_number() && n[1].is_number();
            if (!ok) problems.push_back("notes: expected [[Hz, seconds], ...]");
        } else if (k == "tremolo" || k == "vibrato") {
            // value() throws on anything but an object, so that test must come first. A missing
            // member comes back as null, which is not a number.
            if (!v.is_object() || !v.value("rate", json()).is_number() ||
                !v.value("depth", json()).is_number())
                problems.push_back(k + ": expected {\"rate\": Hz, \"depth\": ...}");
        } else if (k == "envelope") {
            bool ok = v.is_array() && v.size() == 4;
            for (const json& n : ok ? v : json::array())
                ok = ok && n.is_number();
            if (!ok) problems.push_back("envelope: expected [attack, decay, sustain, release]");
        } else if (k != "about" && !v.is_number()) {
            problems.push_back(k + ": expected a number");
        }
    }
    return problems;
}

}  // namespace sc::frontend
