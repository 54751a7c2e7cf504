/*
 * Describes AudioSource to the shared TypeRegistry, tying each name used in scene data to a member
 * pointer and adding a function that reports its state as JSON.
 */
#include "platform/sound/sound_types.h"

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/sound/audio_source.h"

namespace sc {

void registerSoundTypes() {
    auto& r = TypeRegistry::instance();
    r.component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("pitch", &AudioSource::pitch)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unPause)
        .op("PlayOneShot", &AudioSource::playOneShot)
        .state([](const AudioSource& s) {
            // "playing" is false while the source itself is paused but stays true under the global
            // pause. "volume" is the raw field, without mute or the global volume.
            return nlohmann::json{{"playing", s.isPlaying()},
                                  {"clip", s.clip},
                                  {"volume", s.volume},
                                  {"time", s.time()}};
        });
}

}  // namespace sc
