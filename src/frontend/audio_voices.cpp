/*
 * Keeps one mixer voice for each playing source and each one-shot, and carries them from frame to
 * frame. sync reads the engine and rebuilds both lists, reusing a voice when its sound has simply
 * played on and making a new one when it has started or jumped. mix then advances the voices and
 * writes the limited sum. The voice's own position drives the sound between syncs, and the
 * source's clock serves only to place new voices and detect jumps.
 */
#include "frontend/audio_voices.h"

#include <algorithm>
#include <cmath>

#include "frontend/sound_synth.h"
#include "platform/scene/engine.h"
#include "platform/sound/audio_source.h"
#include "platform/sound/sound_system.h"

namespace sc::frontend {

std::shared_ptr<const std::vector<float>> SourceVoices::clip(sc::Engine& engine,
                                                             const std::string& name) {
    // Samples are made once per name and shared by all voices. A name with no clip info is stored
    // too, as an empty clip, which Voice::finished() treats as ended.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::vector<float> samples;
    if (const sc::SoundSystem* sound = engine.findModule<sc::SoundSystem>())
        if (const sc::SoundClipInfo* info = sound->findClip(name))
            samples = synthesize(info->description, info->length, rate_);
    auto made = std::make_shared<const std::vector<float>>(std::move(samples));
    clips_.emplace(name, made);
    return made;
}

void SourceVoices::sync(sc::Engine& engine) {
    sc::SoundSystem* sound = engine.findModule<sc::SoundSystem>();
    if (!sound) {
        tracked_.clear();
        shots_.clear();
        return;
    }
    paused_ = sound->paused();
    // Returning before the lists are rebuilt keeps the voices and their last times, so they match
    // their sources again when the pause ends.
    if (paused_) return;  // everything holds where it is
    const float dt = engine.time().unscaledDeltaTime();
    const std::vector<sc::Handle<sc::AudioSource>> sources = sound->liveSources();
    std::vector<Tracked> next;
    for (const auto& h : sources) {
        sc::AudioSource* s = h.get();
        if (!s || !s->isPlaying() || s->clip.empty()) continue;
        auto old = std::find_if(tracked_.begin(), tracked_.end(),
                                [&](const Tracked& t) { return t.source == h; });
        const float length = s->clipLength();
        // A voice is also new when its source has switched to another clip, since the old samples
        // no longer apply.
        bool fresh = old == tracked_.end() || old->clip != s->clip;
        if (!fresh) {
            // Where the source would be had it just played on; a jump from there is a restart.
            float expected = old->lastTime + dt * std::fabs(s->pitch);
            if (s->loop && length > 0) expected = std::fmod(expected, length);
            float off = std::fabs(s->time() - expected);
            // Measures the distance around the loop: with a length of 2 s, an expected 1.99 and an
            // actual 0.01 differ by 0.02, not 1.98.
            if (s->loop && length > 0) off = std::min(off, length - off);
            // A clip that does not loop only runs forward: any step back is a new play().
            fresh = off > kResyncSeconds || (!s->loop && s->time() + 1e-4f < old->lastTime);
        }
        Tracked t;
        if (fresh) {
            t.source = h;
            t.clip = s->clip;
            t.voice.samples = clip(engine, s->clip);
            // Seconds become samples: 0.5 s at a rate of 48000 is position 24000.
            t.voice.position = static_cast<double>(s->time()) * rate_;
            // Starting at the current volume avoids a ramp up from an unrelated level, which would
            // soften the clip's first moments.
            t.voice.lastVolume = s->effectiveVolume();
        } else {
            // The voice keeps the position the mixer reached; setting it from the source's time on
            // every sync would cause small jumps, heard as clicks.
            t = std::move(*old);
        }
        t.lastTime = s->time();
        t.voice.loop = s->loop;
        t.voice.volume = s->effectiveVolume();
        t.voice.pitch = s->pitch;
        next.push_back(std::move(t));
    }
    // Sources that stopped or vanished were not copied into `next`, so their voices end here.
    tracked_ = std::move(next);
    // Gets the full source list, because one-shots are read even from a source whose own clip is
    // not playing.
    syncShots(engine, sources);
}

void SourceVoices::syncShots(sc::Engine& engine,
                             const std::vector<sc::Handle<sc::AudioSource>>& sources) {
    std::vector<Shot> next;
    for (const auto& h : sources) {
        sc::AudioSource* s = h.get();
        if (!s) continue;
        for (const auto& shot : s->oneShots()) {
            // The serial tells apart overlapping one-shots of the same clip on one source, so each
            // keeps its own voice.
            auto old = std::find_if(shots_.begin(), shots_.end(), [&](const Shot& k) {
                return k.source == h && k.serial == shot.serial;
            });
            Shot k;
            if (old != shots_.end()) {
                k = std::move(*old);
            } else {
                k.source = h;
                k.serial = shot.serial;
                k.voice.samples = clip(engine, shot.clip);
                const double length =
                    static_cast<double>(k.voice.samples->size()) / static_cast<double>(rate_);
                // A one-shot reports the time it has left, so the start is worked out backwards: a
                // 1 s clip with 0.75 s remaining starts at 0.25 * 48000 = 12000. The max keeps the
                // position from going negative when the remaining time exceeds the samples'
                // length.
                k.voice.position =
                    std::max(0.0, (length - static_cast<double>(shot.remaining)) * rate_);
                k.voice.lastVolume = s->effectiveVolume();
            }
            k.voice.loop = false;
            k.voice.volume = s->effectiveVolume();
            k.voice.pitch = s->pitch;
            if (!k.voice.finished()) next.push_back(std::move(k));
        }
    }
    shots_ = std::move(next);
}

void SourceVoices::mix(float* out, std::size_t frames) {
    // mixVoices only adds, so the buffer must be cleared first; when paused, this silence is the
    // whole output.
    std::fill(out, out + frames * 2, 0.0f);
    if (paused_) return;
    // mixVoices needs one contiguous list, so voices are copied in, tracked ones first. The copies
    // share their sample data.
    std::vector<Voice> voices;
    voices.reserve(tracked_.size() + shots_.size());
    for (Tracked& t : tracked_)
        voices.push_back(t.voice);
    for (Shot& k : shots_)
        voices.push_back(k.voice);
    mixVoices(voices, out, frames);
    // The advanced positions and volumes are written back by index, in the order of the copying
    // above; without this each buffer would repeat the last one.
    for (std::size_t i = 0; i < tracked_.size(); ++i)
        tracked_[i].voice = voices[i];
    for (std::size_t i = 0; i < shots_.size(); ++i)
        shots_[i].voice = voices[tracked_.size() + i];
    // Limiting comes last because it must see the complete sum; it counts floats, hence two per
    // frame.
    clipBuffer(out, frames * 2);
}

}  // namespace sc::frontend
