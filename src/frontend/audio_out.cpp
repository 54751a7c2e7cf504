/*
 * Feeds an SDL device by queueing mixed sound from the main loop. Each update first matches the
 * voices to the engine's sources, then mixes just enough frames to bring the queue up to its
 * target length. The device id doubles as the open flag: while it is 0, update does nothing, and
 * close can be called in any state.
 */
#include "frontend/audio_out.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "frontend/audio_voices.h"
#include "platform/scene/engine.h"

namespace sc::frontend {

struct AudioOut::Impl {
    SDL_AudioDeviceID device = 0;
    // True only when this object started SDL audio, so close() does not shut down a subsystem that
    // was already running.
    bool startedSubsystem = false;
    std::string error;
    SourceVoices voices{kSampleRate};
    std::vector<float> buffer;
};

AudioOut::AudioOut() : impl_(std::make_unique<Impl>()) {}

AudioOut::~AudioOut() {
    close();
}

bool AudioOut::open() {
    // Releases a device left from an earlier open(), so calling it twice does not leak one.
    close();
    impl_->error.clear();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            impl_->error = std::string("no audio: ") + SDL_GetError();
            std::fprintf(stderr, "Sound: %s; playing silently\n", impl_->error.c_str());
            return false;
        }
        impl_->startedSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Passing 0 for the allowed changes makes SDL convert to the requested format itself, so the
    // mixer need not look at `have`. With no callback set, the device plays what SDL_QueueAudio
    // gives it.
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!impl_->device) {
        impl_->error = std::string("no audio device: ") + SDL_GetError();
        std::fprintf(stderr, "Sound: %s; playing silently\n", impl_->error.c_str());
        close();
        return false;
    }
    // SDL opens devices paused; without this the queue would never drain.
    SDL_PauseAudioDevice(impl_->device, 0);
    return true;
}

void AudioOut::update(sc::Engine& engine) {
    if (!impl_->device) return;
    impl_->voices.sync(engine);
    // Keep the device fed: the lead plus what one more frame will take.
    const float dt = std::clamp(engine.time().unscaledDeltaTime(), 0.0f, 0.1f);
    // At 60 frames a second this is about (0.06 + 0.0167) * 48000 = 3680 frames; the clamp on dt
    // caps it near 7680 after a long stall.
    const std::size_t want = static_cast<std::size_t>((kLeadSeconds + dt) * kSampleRate);
    // The queue size is in bytes, and one stereo frame takes two floats.
    const std::size_t queued = SDL_GetQueuedAudioSize(impl_->device) / (2 * sizeof(float));
    if (queued >= want) return;
    const std::size_t frames = want - queued;
    impl_->buffer.resize(frames * 2);
    impl_->voices.mix(impl_->buffer.data(), frames);
    SDL_QueueAudio(impl_->device, impl_->buffer.data(),
                   static_cast<Uint32>(impl_->buffer.size() * sizeof(float)));
}

void AudioOut::close() {
    if (impl_->device) {
        SDL_CloseAudioDevice(impl_->device);
        impl_->device = 0;
    }
    if (impl_->startedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        impl_->startedSubsystem = false;
    }
}

bool AudioOut::isOpen() const {
    return impl_->device != 0;
}

const std::string& AudioOut::error() const {
    return impl_->error;
}

}  // namespace sc::frontend
