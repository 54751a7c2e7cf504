#pragma once
// The sound of one run (an engine module: engine.module<SoundSystem>()).
//
// - Clips by name: SoundClipInfo records, added by code or read from a clips file. Asking for
//   a clip nobody described gives a clip of kDefaultClipLength seconds and logs one warning per
//   name per run.
// - Global pause: every source holds where it is (isPlaying stays true, its time stands still)
//   until unpaused. Global volume 0..1 scales every source.
// - The live sources (enabled and active) for a mixer; sources register in onEnable and leave
//   in onDisable.
// - Time: sources advance by unscaled (real) frame time after late update, so sounds keep
//   playing at time scale 0; only the global pause holds them.
//
// Headless there is no output: the system keeps the state a mixer would play from.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/services/result.h"
#include "platform/sound/sound_clip.h"

namespace sc {

class Engine;
class AudioSource;
class ContentFiles;

class SoundSystem {
public:
    static constexpr float kDefaultClipLength = 1.0f;

    explicit SoundSystem(Engine& engine);
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // --- clips -----------------------------------------------------------------------------
    // Adds or replaces the clip of that name. A length that is not positive and finite is
    // refused (false).
    bool addClip(SoundClipInfo clip);
    const SoundClipInfo* findClip(std::string_view name) const;
    // The clip's length; kDefaultClipLength (with one warning per name) for an unknown one.
    float clipLength(std::string_view name);
    std::size_t clipCount() const { return clips_.size(); }

    // Reads clips from JSON text: {"clips": [{"name": "Horn", "length": 0.8, ...}, ...]}; every
    // key besides name and length goes into the description. All or nothing: on an error
    // (naming `label` and the JSON pointer) no clip is added.
    Result<void> loadClips(std::string_view jsonText, std::string_view label);
    // The same from a content file; a missing file is not an error (nothing is added).
    Result<void> loadClips(const ContentFiles& content, std::string_view path = "sounds.json");

    // --- global state ------------------------------------------------------------------------
    bool paused() const { return paused_; }
    void setPaused(bool on) { paused_ = on; }
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1

    // --- live sources --------------------------------------------------------------------------
    // The sources enabled and active now, in the order they became so.
    std::vector<Handle<AudioSource>> liveSources() const;

    // Advances every live source by `dt` seconds unless paused. Runs after each late update;
    // public for tools that drive it by hand.
    void advance(float dt);

private:
    friend class AudioSource;
    void enlist(AudioSource& source);
    void dismiss(AudioSource& source);

    Engine* engine_;
    int hook_ = 0;
    std::unordered_map<std::string, SoundClipInfo> clips_;
    std::unordered_set<std::string> warned_;
    std::vector<Handle<AudioSource>> live_;
    bool paused_ = false;
    float volume_ = 1;
};

}  // namespace sc
