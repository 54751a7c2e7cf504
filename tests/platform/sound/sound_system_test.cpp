/*
 * Checks how the sound module resolves clip names and lengths, from a play call on an audio source
 * down to the table of clips. The first test drives a scene through time, while the others call
 * the module directly. Each run has an engine of its own, so clips added in one case cannot reach
 * another. Input that is refused has to leave the table without new clips.
 */
#include "platform/sound/sound_system.h"

#include <gtest/gtest.h>

#include "platform/data/content_files.h"
#include "platform/scene/engine.h"
#include "platform/sound/audio_source.h"
#include "sound_test_scene.h"

namespace sc {
namespace {

TEST(SoundSystem, UnknownClipPlaysOneSecondAndWarnsOncePerName) {
    testing::registerSoundTypesOnce();
    testing::TestRun run;
    ASSERT_TRUE(run.loadScene(testing::speakerScene(R"("clip": "Beep", "playOnAwake": true)")));
    auto* source = run.component<AudioSource>("Speaker");
    // The two steps straddle the length given to an unknown clip: still playing at 0.9 s, stopped
    // at 1.1 s in total.
    run.seconds(0.9);
    EXPECT_TRUE(source->isPlaying());
    run.seconds(0.2);
    EXPECT_FALSE(source->isPlaying());
    // Two more plays and a length query ask for the same unknown name, yet the log must still hold
    // one warning.
    source->play();
    source->playOneShot("Beep");
    auto& sound = run.engine().module<SoundSystem>();
    EXPECT_FLOAT_EQ(sound.clipLength("Beep"), SoundSystem::kDefaultClipLength);
    EXPECT_EQ(run.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(run.log().contains(LogLevel::Warning, "'Beep'"));
}

TEST(SoundSystem, LoadsClipsKeepingTheirDescriptions) {
    testing::TestRun run;
    auto& sound = run.engine().module<SoundSystem>();
    MemoryContent content;
    EXPECT_TRUE(sound.loadClips(content)) << "no clips file is not an error";
    content.add("sounds.json", R"({"clips": [
        {"name": "Horn", "length": 0.8, "tone": 440, "envelope": [0.01, 0.2]},
        {"name": "Drill", "length": 2}]})");
    ASSERT_TRUE(sound.loadClips(content));
    ASSERT_NE(sound.findClip("Horn"), nullptr);
    EXPECT_FLOAT_EQ(sound.findClip("Horn")->length, 0.8f);
    EXPECT_EQ(sound.findClip("Horn")->description["tone"], 440);
    // The length moves to a field of its own, while other keys such as tone stay in the
    // description.
    EXPECT_FALSE(sound.findClip("Horn")->description.contains("length"));
    EXPECT_FLOAT_EQ(sound.clipLength("Drill"), 2);
}

TEST(SoundSystem, DamagedClipsFilesAddNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"clips": [{"name": "A", "length": 1})", "not valid JSON"},
        {R"([{"name": "A", "length": 1}])", "expected {\"clips\""},
        {R"({"clips": [{"name": "A", "length": 1}, {"length": 1}]})", "/clips/1/name"},
        {R"({"clips": [{"name": "A", "length": 1}, {"name": "B", "length": -2}]})",
         "/clips/1/length"},
        {R"({"clips": [{"name": "A", "length": 1}, {"name": "B", "length": "1"}]})",
         "/clips/1/length"},
        {R"({"clips": [{"name": "A", "length": 1}, 7]})", "/clips/1: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::TestRun run;
        auto& sound = run.engine().module<SoundSystem>();
        auto loaded = sound.loadClips(c.text, "content/sounds.json");
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find("content/sounds.json"), std::string::npos);
        EXPECT_NE(loaded.error().find(c.error), std::string::npos) << loaded.error();
        // In the last four cases clip A at index 0 is valid and the fault sits at index 1, so a
        // count of 0 shows that loading is all or nothing.
        EXPECT_EQ(sound.clipCount(), 0u);
    }
}

TEST(SoundSystem, GlobalVolumeIsClamped) {
    testing::TestRun run;
    auto& sound = run.engine().module<SoundSystem>();
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-1, 0}, {4, 1}};
    for (auto [given, kept] : cases) {
        sound.setVolume(given);
        EXPECT_FLOAT_EQ(sound.volume(), kept) << given;
    }
    // A zero length and an empty name are each refused by the return value.
    EXPECT_FALSE(sound.addClip({"Bad", 0, {}}));
    EXPECT_FALSE(sound.addClip({"", 1, {}}));
}

}  // namespace
}  // namespace sc
