#include "platform/sound/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/sound/sound_system.h"

namespace sc {

void AudioSource::play() {
    // A disabled source is not advanced, so it would never end: refuse, as a mixer would.
    if (clip.empty() || !isActiveAndEnabled()) {
        playing_ = false;
        return;
    }
    length_ = engine().module<SoundSystem>().clipLength(clip);
    playing_ = true;
    pausedSelf_ = false;
    time_ = 0;
}

void AudioSource::stop() {
    playing_ = false;
    pausedSelf_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::pause() {
    if (playing_) pausedSelf_ = true;
}

void AudioSource::unPause() {
    pausedSelf_ = false;
}

void AudioSource::playOneShot(const std::string& clipName) {
    if (clipName.empty() || !isActiveAndEnabled()) return;
    oneShots_.push_back(
        OneShot{clipName, engine().module<SoundSystem>().clipLength(clipName), nextShot_++});
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0;
    const SoundSystem* sound = engine().findModule<SoundSystem>();
    const float global = sound ? sound->volume() : 1.0f;
    return std::clamp(volume, 0.0f, 1.0f) * global;
}

void AudioSource::onEnable() {
    engine().module<SoundSystem>().enlist(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    // Scenes unload before modules go, so the system is still there when it was ever made.
    if (SoundSystem* sound = engine().findModule<SoundSystem>()) sound->dismiss(*this);
}

void AudioSource::advance(float dt) {
    if (pausedSelf_) return;  // pause holds the one-shots too
    const float step = dt * std::fabs(pitch);
    if (playing_) {
        time_ += step;
        if (time_ >= length_) {
            if (loop && length_ > 0)
                time_ = std::fmod(time_, length_);
            else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    for (auto& shot : oneShots_)
        shot.remaining -= step;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0; });
}

}  // namespace sc
