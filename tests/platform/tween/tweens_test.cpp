/*
 * Checks single tweens against live scene objects. A test starts tweens through the module, steps
 * the run's clock, then reads the component or transform that was written; the returned handle
 * serves to configure, watch and kill a tween. Within a frame a later tween writes after an
 * earlier one, and a start value is read only when the delay is over. The tests on shared
 * properties and on delays depend on these two rules.
 */
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

#include "platform/looks/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "scene_fixture.h"
#include "tween_test_types.h"

namespace sc {
namespace {

// Both crates name the same material, which lets a test tell a renderer's own copy from the shared
// one.
constexpr const char* kScene = R"({"objects": [
    {"name": "Bar", "components": [{"type": "Image", "fillAmount": 0}]},
    {"name": "Arm"},
    {"name": "Crate", "components": [{"type": "MeshRenderer", "materialName": "Crate"}]},
    {"name": "Crate 2", "components": [{"type": "MeshRenderer", "materialName": "Crate"}]}]})";

class TweensTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run_.loadScene(kScene)); }
    Tweens& tweens() { return run_.engine().module<Tweens>(); }
    Image& bar() { return *run_.component<Image>("Bar"); }
    Transform& arm() { return run_.find("Arm")->transform(); }

    testing::TestRun run_;  // 60 frames per second
};

TEST_F(TweensTest, FillWithTheDefaultEaseIsThreeQuartersInAtHalfTime) {
    int done = 0;
    tweens().fill(bar(), 1, 1.5f).onComplete([&] { ++done; });
    run_.seconds(0.75);
    // Quadratic ease-out: 1 - (1 - 0.5)^2.
    EXPECT_NEAR(bar().fillAmount, 0.75f, 1e-4f);
    EXPECT_EQ(done, 0);
    run_.seconds(0.75);
    EXPECT_FLOAT_EQ(bar().fillAmount, 1);
    EXPECT_EQ(done, 1);
    // Time past the end must not call the callback again, and the finished tween no longer counts
    // as active.
    run_.seconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweensTest, GameTimeTweensStandStillAtTimeScaleZeroRealTimeOnesRunOn) {
    for (bool realTime : {false, true}) {
        SCOPED_TRACE(realTime ? "real time" : "game time");
        // Both passes share one scene, so the fill and the time scale left by the previous pass
        // are reset first.
        bar().fillAmount = 0;
        run_.engine().time().setTimeScale(1);
        TweenHandle h = tweens().fill(bar(), 1, 1).setEase(Ease::Linear).setRealTime(realTime);
        run_.seconds(0.25);
        run_.engine().time().setTimeScale(0);
        // The run goes on for 0.5 s of real time while game time stands still. A linear fill thus
        // stays at 0.25 in game time but reaches 0.25 + 0.5 = 0.75 in real time.
        run_.seconds(0.5);
        EXPECT_NEAR(bar().fillAmount, realTime ? 0.75f : 0.25f, 1e-4f);
        EXPECT_TRUE(h.isActive());
        // The tween is unfinished here and would otherwise write to the same bar during the next
        // pass.
        h.kill();
    }
}

TEST_F(TweensTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    tweens().localMove(arm(), {0, 0, 10}, 1).setEase(Ease::Linear).setDelay(0.5f);
    run_.seconds(0.25);
    arm().setLocalPosition({0, 0, 4});  // moved while the tween waits
    run_.seconds(0.25);
    run_.seconds(0.5);
    // After the 0.5 s delay the tween starts from z = 4, so half way it is at 4 + (10 - 4) * 0.5 =
    // 7. A start value of 0 read at creation would give 5.
    EXPECT_TRUE(approximately(arm().localPosition(), {0, 0, 7}, 1e-3f));
}

TEST_F(TweensTest, TweenOfADestroyedTargetEndsSilently) {
    bool called = false;
    TweenHandle onObject =
        tweens().localRotation(arm(), {0, 90, 0}, 1).onComplete([&] { called = true; });
    TweenHandle onImage = tweens().fill(bar(), 1, 1).onComplete([&] { called = true; });
    run_.seconds(0.5);
    run_.engine().destroy(*run_.find("Arm"));
    // Only the Image component is destroyed here, whereas Arm went as a whole object; either way
    // the tween has to end without its callback.
    run_.engine().destroy(bar());
    run_.seconds(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(onObject.isActive());
    EXPECT_FALSE(onImage.isActive());
    onImage.kill(true);  // finishing a gone tween still calls nothing
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweensTest, TwoTweensOfOnePropertyBothRunTheLaterWritingLast) {
    int done = 0;
    tweens().fill(bar(), 1, 2).setEase(Ease::Linear).onComplete([&] { ++done; });
    // 0.99 s lies between frame 59 (0.983 s) and frame 60, so this tween is still alive in the
    // last frame of the first second and writes its end value there.
    tweens().fill(bar(), 0.2f, 0.99f).setEase(Ease::Linear).onComplete([&] { ++done; });
    run_.seconds(1);  // the second lands (0.2) after the first wrote 0.5
    EXPECT_FLOAT_EQ(bar().fillAmount, 0.2f);
    EXPECT_EQ(done, 1);
    run_.seconds(0.5);  // the first carries on alone
    EXPECT_NEAR(bar().fillAmount, 0.75f, 1e-4f);
    run_.seconds(0.5);
    EXPECT_EQ(done, 2);
}

TEST_F(TweensTest, KillingWithAndWithoutCompleting) {
    struct Case {
        const char* what;
        bool complete;
        float fill;
        int calls;
    };
    // At half time a plain kill leaves the fill at 0.5 and calls nothing, while a completing kill
    // jumps to 1 and calls back once.
    const Case cases[] = {{"kill", false, 0.5f, 0}, {"kill and complete", true, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar().fillAmount = 0;
        int calls = 0;
        TweenHandle h =
            tweens().fill(bar(), 1, 1).setEase(Ease::Linear).onComplete([&] { ++calls; });
        run_.seconds(0.5);
        h.kill(c.complete);
        // The extra second shows that a killed tween writes nothing more and does not call back
        // late.
        run_.seconds(1);
        EXPECT_NEAR(bar().fillAmount, c.fill, 1e-4f);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(h.isActive());
    }
}

TEST_F(TweensTest, KillAllOfAnObjectTakesItsTransformAndComponentTweens) {
    SceneObject& crate = *run_.find("Crate");
    auto& renderer = *crate.getComponent<MeshRenderer>();
    TweenHandle move = tweens().localMove(crate.transform(), {0, 5, 0}, 1);
    TweenHandle dissolve = tweens().materialFloat(renderer, "_DissolveAmount", 1, 1);
    TweenHandle other = tweens().localScaleY(arm(), 3, 1);
    // One tween targets the crate's transform and the other its renderer; both count as the
    // crate's, while the one on Arm is left alone.
    EXPECT_EQ(tweens().killAll(crate), 2);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(dissolve.isActive());
    EXPECT_TRUE(other.isActive());
    EXPECT_EQ(tweens().killAll(renderer), 0);
    TweenHandle again = tweens().materialFloat(renderer, "_DissolveAmount", 1, 1);
    // Completing writes the end value at once, with no frame run in between.
    EXPECT_EQ(tweens().killAll(renderer, true), 1);
    EXPECT_FLOAT_EQ(renderer.getFloat("_DissolveAmount"), 1);
}

TEST_F(TweensTest, MaterialFloatTweenWritesTheRenderersOwnCopy) {
    auto& a = *run_.component<MeshRenderer>("Crate");
    auto& b = *run_.component<MeshRenderer>("Crate 2");
    tweens().materialFloat(a, "_DissolveAmount", 1, 0.5f);
    run_.seconds(0.5);
    EXPECT_FLOAT_EQ(a.getFloat("_DissolveAmount"), 1);
    EXPECT_FLOAT_EQ(b.getFloat("_DissolveAmount"), 0);
    // Reading b's value alone would not show whether it still shares the material, so that is
    // checked as well.
    EXPECT_FALSE(b.hasOwnMaterial());
}

TEST_F(TweensTest, TransformTweensLandOnTheirTargets) {
    arm().setLocalScale({1, 1, 1});
    tweens().localRotation(arm(), {0, 90, 0}, 1).setEase(Ease::Linear);
    // OutBack overshoots 2 on its way but must land on it. The y part is also written by the tween
    // below, which gives {2, 5, 2} at the end.
    tweens().scale(arm(), {2, 2, 2}, 1).setEase(Ease::OutBack);
    tweens().localScaleY(arm(), 5, 1);  // made later: wins on y
    run_.seconds(0.5);
    EXPECT_NEAR(arm().localEulerAngles().y, 45, 1e-2f) << "turns the short way, evenly";
    run_.seconds(0.5);
    EXPECT_TRUE(approximately(arm().localRotation(), Quaternion::euler(0, 90, 0)));
    EXPECT_TRUE(approximately(arm().localScale(), {2, 5, 2}));
}

TEST_F(TweensTest, GenericValueTweenFollowsItsTarget) {
    float seen = 0;
    Handle<SceneObject> arm = run_.find("Arm")->handle();
    // The first function supplies the start value 10, and the second receives the values on the
    // way to 20.
    tweens().value<SceneObject>(
        arm, [](SceneObject&) { return 10.0f; }, [&](SceneObject&, float v) { seen = v; }, 20, 1);
    run_.seconds(1);
    EXPECT_FLOAT_EQ(seen, 20);
    // An empty target handle yields an inactive tween, even with empty functions.
    EXPECT_FALSE(tweens().value<SceneObject>({}, {}, {}, 1, 1).isActive()) << "no target";
}

}  // namespace
}  // namespace sc
