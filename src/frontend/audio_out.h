#pragma once
// Sound out: mixes the platform's playing sources (platform/sound) into an SDL audio device.
//
// - Clips are synthesised from their descriptions in content/sounds.json (sound_synth.h; the
//   format is in the README), once per clip name, on first use.
// - Each playing source is heard from its clip position, with its loop flag, volume (muted: 0;
//   the global volume applied) and pitch; volume changes ramp over one update, so fades are
//   smooth. The global pause holds every sound (audio_voices.h has the rules).
// - update() runs on the main thread once per frame: it queues enough mixed audio to stay
//   about kLeadSeconds ahead of the device (no audio thread, no locks).
// - open() fails gracefully: no device (or SDL_AUDIODRIVER=dummy with no output) gives false
//   and a message; update() and close() then do nothing.
#include <memory>
#include <string>

namespace sc {
class Engine;
}

namespace sc::frontend {

class AudioOut {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr float kLeadSeconds = 0.06f;

    AudioOut();
    ~AudioOut();  // closes
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    // Initialises SDL's audio subsystem if needed and opens the default output (stereo float).
    bool open();
    void update(sc::Engine& engine);
    void close();

    bool isOpen() const;
    // Why open() failed (empty when it did not).
    const std::string& error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sc::frontend
