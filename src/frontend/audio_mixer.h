#pragma once
// The mixing part of sound out, without a device: voices (a clip's samples, a position, loop,
// volume, pitch) summed into an interleaved stereo float buffer. Volume ramps linearly from a
// voice's previous volume to its new one over the buffer, so fades and mutes do not click.
#include <cstddef>
#include <memory>
#include <vector>

namespace sc::frontend {

struct Voice {
    std::shared_ptr<const std::vector<float>> samples;  // mono clip at the mixer's rate
    double position = 0;                                // in samples; advanced by mix()
    bool loop = false;
    float volume = 1;      // target for this buffer
    float lastVolume = 1;  // where the previous buffer ended; set to volume by mix()
    float pitch = 1;       // playback rate; 0 holds the voice where it is, silent
    bool finished() const;
};

// Adds every voice into `out` (frames x 2 floats, not cleared first) and advances them; a
// non-looping voice stops at its end. The sum is soft-clipped into -1..1 by clipBuffer().
void mixVoices(std::vector<Voice>& voices, float* out, std::size_t frames);
// Soft limiter: keeps quiet sums as they are and bends loud ones into -1..1.
void clipBuffer(float* out, std::size_t count);

}  // namespace sc::frontend
