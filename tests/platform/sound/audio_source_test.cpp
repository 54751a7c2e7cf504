/*
 * Plays AudioSource components in a small engine run and checks when they count as playing.
 * SetUp() starts a run and registers a clip, load() builds a scene with one speaker from JSON
 * fields and fetches its source, and the tests then advance the run and query that source. The
 * run's SoundSystem holds what the sources share: the clips, the global volume and pause, and the
 * list of live sources.
 */
#include "platform/sound/audio_source.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/sound/sound_system.h"
#include "sound_test_scene.h"

namespace sc {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::registerSoundTypesOnce();
        // Resetting first destroys the old run before the next is built; assigning alone would
        // build the new one while the old still existed.
        run_.reset();  // one app at a time: the table cases start afresh
        run_ = std::make_unique<testing::TestRun>();
        // A clip of 0.5 s, described before the scene plays it on awake.
        sound().addClip({"Horn", 0.5f, {}});
    }
    // The fields are JSON members without the outer braces. source_ is a plain pointer into the
    // scene of run_, so after another SetUp() it must be fetched again through load().
    void load(const std::string& fields) {
        ASSERT_TRUE(run_->loadScene(testing::speakerScene(fields)));
        source_ = run_->component<AudioSource>("Speaker");
        ASSERT_NE(source_, nullptr);
    }
    SoundSystem& sound() { return run_->engine().module<SoundSystem>(); }

    std::unique_ptr<testing::TestRun> run_;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysForItsClipLengthScaledByPitchUnlessLooping) {
    struct Case {
        const char* fields;
        double seconds;
        bool playing;
    };
    // The playing time is 0.5 s divided by pitch: pitch 2 gives 0.25 s, over by 0.3, and pitch 0.5
    // gives 1 s, still running at 0.9. The looping row is checked after ten clip lengths.
    const Case cases[] = {
        {R"("clip": "Horn", "playOnAwake": true)", 0.4, true},
        {R"("clip": "Horn", "playOnAwake": true)", 0.6, false},
        {R"("clip": "Horn", "playOnAwake": true, "pitch": 2)", 0.3, false},
        {R"("clip": "Horn", "playOnAwake": true, "pitch": 0.5)", 0.9, true},
        {R"("clip": "Horn", "playOnAwake": true, "loop": true)", 5.0, true},
        {R"("clip": "Horn")", 0.1, false},                   // not asked to play
        {R"("clip": "", "playOnAwake": true)", 0.1, false},  // nothing to play
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " after " + std::to_string(c.seconds) + " s");
        // GoogleTest calls this once per test, so each further row needs its own call to get a
        // fresh run.
        SetUp();
        load(c.fields);
        run_->seconds(c.seconds);
        EXPECT_EQ(source_->isPlaying(), c.playing);
    }
}

TEST_F(AudioSourceTest, GlobalPauseHoldsItButTimeScaleZeroDoesNot) {
    load(R"("clip": "Horn", "playOnAwake": true)");
    run_->seconds(0.25);
    const float at = source_->time();

    sound().setPaused(true);
    run_->seconds(2);
    // Under the global pause a source still counts as playing although its time stands still; the
    // source's own pause() makes isPlaying() false.
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_FLOAT_EQ(source_->time(), at);

    sound().setPaused(false);
    // About 0.25 s of the clip remain. It survives the next 0.2 s and ends within the 0.1 s after
    // that, so playback follows real time and not scaled time.
    run_->engine().time().setTimeScale(0);
    run_->seconds(0.2);
    EXPECT_TRUE(source_->isPlaying());
    run_->seconds(0.1);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PauseStopAndOneShots) {
    load(R"("clip": "Horn", "loop": true)");
    source_->play();
    source_->playOneShot("Horn");
    run_->seconds(0.2);
    source_->pause();
    EXPECT_FALSE(source_->isPlaying());
    run_->seconds(1);
    EXPECT_EQ(source_->oneShotsPlaying(), 1) << "a paused source holds its one-shots";
    source_->unPause();
    EXPECT_TRUE(source_->isPlaying());
    // The one-shot had played 0.2 s before the pause, and the paused second does not count.
    // Another 0.4 s makes 0.6, past its 0.5 s, while the looping clip goes on.
    run_->seconds(0.4);
    EXPECT_EQ(source_->oneShotsPlaying(), 0);
    EXPECT_TRUE(source_->isPlaying());
    source_->playOneShot("Horn");
    // Unlike pause(), stop() drops the one-shots as well as the main clip.
    source_->stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, DisablingStopsItAndLeavesTheLiveList) {
    load(R"("clip": "Horn", "playOnAwake": true, "loop": true)");
    ASSERT_EQ(sound().liveSources().size(), 1u);
    // The effect is immediate: the source is checked without running a frame in between.
    source_->setEnabled(false);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(sound().liveSources().empty());
    source_->play();
    EXPECT_FALSE(source_->isPlaying()) << "a disabled source would never be advanced";

    source_->setEnabled(true);  // plays on awake again
    EXPECT_TRUE(source_->isPlaying());
    // A frame runs before the check, so the destruction has time to take effect.
    run_->engine().destroy(source_->object());
    run_->frames(1);
    EXPECT_TRUE(sound().liveSources().empty());
}

TEST_F(AudioSourceTest, SceneCallsAndDumpState) {
    load(R"("clip": "Horn", "volume": 0.5, "loop": true)");
    auto& registry = TypeRegistry::instance();
    // The registry finds the method by type and method name, the way a scene names its calls;
    // empty braces stand for no argument.
    ASSERT_TRUE(registry.call(source_->object(), "AudioSource", "Play", {}));
    run_->frames(1);
    EXPECT_EQ(registry.dumpState(*source_)["playing"], true);
    EXPECT_EQ(registry.dumpState(*source_)["clip"], "Horn");

    sound().setVolume(0.5f);
    // The source's volume of 0.5 times the system's 0.5 gives 0.25, and mute brings the product to
    // 0.
    EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0.25f);
    source_->mute = true;
    EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0);

    // The source is still muted here, and the one-shot counts as playing all the same: mute
    // changes loudness only.
    ASSERT_TRUE(registry.call(source_->object(), "AudioSource", "PlayOneShot", "Horn"));
    EXPECT_EQ(source_->oneShotsPlaying(), 1);
    ASSERT_TRUE(registry.call(source_->object(), "AudioSource", "Stop", {}));
    EXPECT_EQ(registry.dumpState(*source_)["playing"], false);
}

}  // namespace
}  // namespace sc
