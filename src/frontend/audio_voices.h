#pragma once
// The playing sources of a run as mixer voices (no device needed): sync() after each engine
// frame follows the sources, mix() renders what they sound like.
//
// - A source that is playing (isPlaying) gets a voice of its clip, starting from the source's
//   clip position; a voice carries on by itself between syncs and starts over from the source's
//   position when the source restarted or jumped (a non-looping clip's time going back, or any
//   clip more than kResyncSeconds off where it would be had it played on). A source that stopped or
//   paused loses its voice; one that plays again starts from where the source is.
// - Volume is the source's effective volume (mute, global volume); pitch is its playback rate.
// - Each one-shot of a source is a voice of its own from where it is, at the source's volume, until
//   it ends or the source drops it (stop()); it never loops.
// - Under the global pause mix() renders silence and the voices hold.
// - Clips are synthesised from the SoundSystem's descriptions once per name (sound_synth.h);
//   a clip without a description is silent (the SoundSystem has warned about it).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/audio_mixer.h"
#include "platform/scene/handle.h"

namespace sc {
class Engine;
class AudioSource;
}  // namespace sc

namespace sc::frontend {

class SourceVoices {
public:
    static constexpr float kResyncSeconds = 0.1f;

    explicit SourceVoices(int sampleRate) : rate_(sampleRate) {}

    void sync(sc::Engine& engine);
    // Adds the voices into `out` (frames x 2 floats; cleared first) and limits the sum.
    void mix(float* out, std::size_t frames);

    int voiceCount() const { return static_cast<int>(tracked_.size() + shots_.size()); }
    bool paused() const { return paused_; }
    // The synthesised samples of a clip (made on first ask).
    std::shared_ptr<const std::vector<float>> clip(sc::Engine& engine, const std::string& name);

private:
    // The one-shots of `sources`, the live list sync() fetched for this frame.
    void syncShots(sc::Engine& engine, const std::vector<sc::Handle<sc::AudioSource>>& sources);

    struct Tracked {
        sc::Handle<sc::AudioSource> source;
        std::string clip;
        float lastTime = 0;  // the source's clip time at the last sync
        Voice voice;
    };
    struct Shot {
        sc::Handle<sc::AudioSource> source;
        std::uint64_t serial = 0;
        Voice voice;
    };
    int rate_;
    std::vector<Shot> shots_;
    bool paused_ = false;
    std::vector<Tracked> tracked_;
    std::map<std::string, std::shared_ptr<const std::vector<float>>> clips_;
};

}  // namespace sc::frontend
