/*
 * Plays step-by-step animations authored as scene JSON and samples the objects they change at
 * chosen times. The fixture's scene has three steps that act on two objects, and a third object
 * counts completion calls. Tests load it with the wanted play and loop flags, advance the run,
 * then compare scale, fill, height and current step. The two tests at the end use small scenes of
 * their own for steps that cannot run and for loops that take no time.
 */
#include "platform/tween/tween_animation.h"

#include <gtest/gtest.h>

#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "scene_fixture.h"
#include "tween_test_types.h"

namespace sc {
namespace {

// Scale up (0.5 s), then fill the bar after a 0.25 s delay (0.5 s), then lift (0.5 s).
constexpr const char* kScene = R"({"objects": [
    {"name": "Done", "id": "done", "components": [{"type": "CallCounter"}]},
    {"name": "Bar", "id": "bar", "components": [{"type": "Image", "fillAmount": 0}]},
    {"name": "Panel", "components": [{"type": "TweenAnimation", "playOnStart": PLAY, "loop": LOOP,
        "steps": [
            {"kind": "Scale", "to": [2, 2, 2], "duration": 0.5, "ease": "Linear"},
            {"kind": "Fill", "target": {"ref": "bar"}, "value": 1, "duration": 0.5,
             "delay": 0.25, "ease": "Linear"},
            {"kind": "LocalMove", "to": [0, 3, 0], "duration": 0.5, "ease": "Linear"}],
        "onComplete": [{"target": {"ref": "done"}, "component": "CallCounter", "op": "Hit"}]}]}]})";

// The template is not valid JSON until both placeholders are replaced by bare true or false words.
// The 4 is the length of PLAY and of LOOP.
std::string scene(bool playOnStart, bool loop) {
    std::string s = kScene;
    s.replace(s.find("PLAY"), 4, playOnStart ? "true" : "false");
    s.replace(s.find("LOOP"), 4, loop ? "true" : "false");
    return s;
}

class TweenAnimationTest : public ::testing::Test {
protected:
    // Has to come first in a test, since anim_ is null until a scene is loaded.
    void load(bool playOnStart, bool loop) {
        ASSERT_TRUE(run_.loadScene(scene(playOnStart, loop)));
        anim_ = run_.component<TweenAnimation>("Panel");
    }
    Transform& panel() { return run_.find("Panel")->transform(); }
    // Looked up by name on every call, so it must not be used once Bar has been destroyed.
    float fill() { return run_.component<Image>("Bar")->fillAmount; }
    int hits() { return run_.component<testing::CallCounter>("Done")->hits; }

    testing::TestRun run_;
    TweenAnimation* anim_ = nullptr;
};

TEST_F(TweenAnimationTest, PlaysItsStepsInOrderAndCompletesOnce) {
    load(true, false);
    struct Expect {
        int frame;  // 60 a second
        float scale, fill, y;
        int step;
    };
    // At 60 frames a second the scale takes frames 0 to 30, the delay 30 to 45, the fill 45 to 75
    // and the lift 75 to 105. So frame 60 gives a fill of (60 - 45) / 30 = 0.5, and frame 90 a
    // height of 3 * (90 - 75) / 30 = 1.5.
    const Expect timeline[] = {
        {15, 1.5f, 0, 0, 0},  // scaling
        {38, 2, 0, 0, 1},     // the fill waits out its delay
        {60, 2, 0.5f, 0, 1},  // filling
        {90, 2, 1, 1.5f, 2},  // lifting, half way
        {120, 2, 1, 3, -1},   // done
    };
    int now = 0;
    for (const Expect& e : timeline) {
        SCOPED_TRACE(e.frame);
        // The table holds frames counted from the start, so only the difference from the last
        // sample is run.
        run_.frames(e.frame - now);
        now = e.frame;
        EXPECT_NEAR(panel().localScale().x, e.scale, 1e-3f);
        EXPECT_NEAR(fill(), e.fill, 1e-3f);
        EXPECT_NEAR(panel().localPosition().y, e.y, 1e-3f);
        EXPECT_EQ(anim_->currentStep(), e.step);
        // A current step of -1 means the sequence has ended, and the completion call must have
        // been made by then, not earlier.
        EXPECT_EQ(hits(), e.step == -1 ? 1 : 0);
    }
    EXPECT_EQ(hits(), 1);
    run_.seconds(3);
    EXPECT_EQ(hits(), 1);
    EXPECT_FALSE(anim_->isPlaying());
}

TEST_F(TweenAnimationTest, PlayFromASceneCallAndRewindPutsTheStartBack) {
    load(false, false);
    run_.seconds(0.5);
    EXPECT_FALSE(anim_->isPlaying());
    // Starts the animation by component and operation name through the registry, not through the
    // C++ method.
    ASSERT_TRUE(TypeRegistry::instance().call(anim_->object(), "TweenAnimation", "Play", {}));
    // The steps end at 0.5, 1.25 and 1.75 s, so at 1.4 s the lift is under way and all three
    // properties have left their start values. Rewinding therefore has to restore each of them.
    run_.seconds(1.4);
    EXPECT_EQ(anim_->currentStep(), 2);
    anim_->rewind();
    EXPECT_FALSE(anim_->isPlaying());
    EXPECT_TRUE(approximately(panel().localScale(), {1, 1, 1}));
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_TRUE(approximately(panel().localPosition(), {0, 0, 0}));
    // Longer than the whole 1.75 s sequence, so an animation still running in secret would have
    // completed by now.
    run_.seconds(2);
    EXPECT_EQ(hits(), 0) << "a rewound animation does not complete";
}

TEST_F(TweenAnimationTest, LoopingStartsOverAndNeverCompletes) {
    load(true, true);
    // One pass lasts 1.75 s: 1.6 s falls in the lift, and 1.9 s falls in the scaling step of the
    // second pass.
    run_.seconds(1.6);
    EXPECT_EQ(anim_->currentStep(), 2);
    run_.seconds(0.3);
    EXPECT_EQ(anim_->currentStep(), 0);
    EXPECT_TRUE(anim_->isPlaying());
    run_.seconds(5);
    EXPECT_EQ(hits(), 0);
}

TEST_F(TweenAnimationTest, DestroyedStepTargetStopsTheAnimationQuietly) {
    load(true, false);
    run_.seconds(1.0);  // filling the bar
    run_.engine().destroy(*run_.find("Bar"));
    // Losing a target midway ends the whole sequence without the completion call, unlike a step
    // that cannot start, which is skipped.
    run_.seconds(3);
    EXPECT_FALSE(anim_->isPlaying());
    EXPECT_EQ(hits(), 0);
    EXPECT_NEAR(panel().localPosition().y, 0, 1e-5f) << "the later steps never ran";
}

TEST(TweenAnimation, StepThatCannotRunIsSkippedWithOneWarning) {
    testing::TestRun run;
    // The Fill step names no target and Plain has no Image, so there is nothing to fill. The scene
    // also leaves out playOnStart and still expects the animation to run.
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Done", "id": "done", "components": [{"type": "CallCounter"}]},
        {"name": "Plain", "components": [{"type": "TweenAnimation", "steps": [
            {"kind": "Fill", "value": 1, "duration": 0.5},
            {"kind": "LocalScaleY", "value": 4, "duration": 0.5}],
         "onComplete": [{"target": {"ref": "done"}, "component": "CallCounter", "op": "Hit"}]}]}]})"));
    run.seconds(1);
    EXPECT_FLOAT_EQ(run.find("Plain")->transform().localScale().y, 4);
    EXPECT_EQ(run.component<testing::CallCounter>("Done")->hits, 1);
    // The second pass meets the same bad step and completes again, but must not repeat the
    // warning.
    run.component<TweenAnimation>("Plain")->restart();
    run.seconds(1);
    EXPECT_EQ(run.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(run.log().contains(LogLevel::Warning, "step 0 (Fill)"));
    EXPECT_EQ(run.component<testing::CallCounter>("Done")->hits, 2);
}

TEST(TweenAnimation, LoopsThatCouldSpinWithinOneFrameDoNot) {
    struct Case {
        const char* steps;
        bool playing;  // after a few frames
    };
    const Case cases[] = {
        // Zero-length steps chain on, a bounded number per frame.
        {R"([{"kind": "LocalScaleY", "value": 2, "duration": 0},
             {"kind": "LocalScaleY", "value": 1, "duration": 0}])",
         true},
        // No step can ever run: the loop gives up.
        {R"([{"kind": "Fill", "value": 1, "duration": 0}])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        testing::TestRun run;
        ASSERT_TRUE(run.loadScene(std::string(R"({"objects": [{"name": "Spin", "components": [
            {"type": "TweenAnimation", "loop": true, "steps": )") +
                                  c.steps + "}]}]}"));
        // If the steps handled per frame had no bound, a loop of zero-length steps would keep this
        // call from returning.
        run.frames(5);
        EXPECT_EQ(run.component<TweenAnimation>("Spin")->isPlaying(), c.playing);
    }
}

}  // namespace
}  // namespace sc
