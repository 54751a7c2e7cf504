#pragma once
// A sound source on a scene object. It plays one clip (by name, see SoundSystem) at a time,
// plus any number of one-shots on top.
//
// - play() starts the clip from the beginning (restarts a playing one); a non-looping clip stops
//   by itself once its length has passed (length / |pitch| seconds of real time; pitch 0 holds).
//   A looping one plays until stop().
// - pause() holds the clip and its one-shots where they are (isPlaying turns false); unPause()
//   carries on.
// - playOneShot(name) plays another clip over the main one; it does not touch isPlaying.
// - playOnAwake: plays each time the source becomes enabled and active (so at scene start).
// - Disabling the source, or its object going inactive, stops it and its one-shots.
// - Time is real time (sounds play on at time scale 0); the global pause holds everything.
// - An empty clip name plays nothing; neither does a source that is disabled or inactive.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace sc {

class SoundSystem;

class AudioSource : public Component {
public:
    // Scene fields.
    std::string clip;
    bool loop = false;
    float volume = 1;  // 0..1
    bool mute = false;
    bool playOnAwake = false;
    float pitch = 1;

    void play();
    void stop();  // also ends the one-shots
    void pause();
    void unPause();
    void playOneShot(const std::string& clipName);

    // True from play() until the clip ends or stop()/pause(); stays true under the global pause.
    bool isPlaying() const { return playing_ && !pausedSelf_; }
    bool isPausedSelf() const { return pausedSelf_; }
    // Seconds into the current clip (clip time, scaled by pitch).
    float time() const { return time_; }
    // The clip length looked up by the last play().
    float clipLength() const { return length_; }
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }
    // The one-shots still sounding, oldest first; a mixer tells them apart by serial (unique
    // per source for the run).
    struct OneShot {
        std::string clip;
        float remaining;  // clip seconds
        std::uint64_t serial;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // The loudness a mixer uses: 0 when muted, else volume x the global volume.
    float effectiveVolume() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class SoundSystem;
    void advance(float dt);  // real seconds

    bool playing_ = false;
    bool pausedSelf_ = false;
    float time_ = 0;
    float length_ = 0;
    std::vector<OneShot> oneShots_;
    std::uint64_t nextShot_ = 1;
};

}  // namespace sc
