/*
 * Sums voices into an interleaved stereo buffer and, as a separate pass over the finished sum,
 * limits its peaks. Each voice carries its position and last volume from one buffer to the next,
 * so the caller must keep that state between calls for sound to continue unbroken.
 */
#include "frontend/audio_mixer.h"

#include <cmath>

namespace sc::frontend {

bool Voice::finished() const {
    return !samples || samples->empty() ||
           (!loop && position >= static_cast<double>(samples->size()));
}

void mixVoices(std::vector<Voice>& voices, float* out, std::size_t frames) {
    for (Voice& v : voices) {
        if (v.finished()) {
            v.lastVolume = v.volume;
            continue;
        }
        const std::vector<float>& s = *v.samples;
        const double size = static_cast<double>(s.size());
        // Only the size of the pitch counts: -1 plays forwards at normal speed.
        const double step = std::fabs(v.pitch);
        if (!(step > 0)) {  // held: silent, not a stuck sample (which would be a DC offset)
            v.lastVolume = v.volume;
            continue;
        }
        const float from = v.lastVolume, to = v.volume;
        for (std::size_t f = 0; f < frames; ++f) {
            if (!v.loop && v.position >= size) break;
            // The remainder is kept rather than restarting at 0, so the loop stays in time: with
            // 100 samples, 101.5 becomes 1.5.
            if (v.loop && v.position >= size) v.position = std::fmod(v.position, size);
            // Linear between neighbouring samples; the loop wraps to the start.
            const std::size_t i = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            const std::size_t j = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
            const float sample = s[i] + (s[j] - s[i]) * frac;
            // The +1 makes the last frame land exactly on the target: from 0 to 1 over four frames
            // gives 0.25, 0.5, 0.75, 1.
            const float gain =
                from + (to - from) * (static_cast<float>(f) + 1) / static_cast<float>(frames);
            out[2 * f] += sample * gain;
            out[2 * f + 1] += sample * gain;
            v.position += step;
        }
        v.lastVolume = v.volume;
    }
}

void clipBuffer(float* out, std::size_t count) {
    // Up to 0.8 the sum passes unchanged; above it bends smoothly toward 1.
    constexpr float knee = 0.8f;
    for (std::size_t i = 0; i < count; ++i) {
        const float x = out[i];
        const float a = std::fabs(x);
        if (a <= knee) continue;
        const float over = (a - knee) / (1 - knee);
        // tanh starts with slope 1, so the curve joins the straight part without a corner; an
        // input of 1.0 gives about 0.95.
        const float bent = knee + (1 - knee) * std::tanh(over);
        out[i] = x < 0 ? -bent : bent;
    }
}

}  // namespace sc::frontend
