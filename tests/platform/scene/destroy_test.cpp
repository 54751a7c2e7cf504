// Destruction at the end of the frame or after a delay in game time, seen through weak handles.
#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace sc::test {
namespace {

class Destroy : public ::testing::Test, public SceneFixture {};

TEST_F(Destroy, HandlesReadAbsentOnlyAfterTheEndOfTheFrame) {
    Recorder& keep = recObject("Keep");
    Recorder& doomed = recObject("Doomed");
    SceneObject& child = engine.createObject("Child", &doomed.transform());
    Handle<SceneObject> obj = doomed.object().handle();
    Handle<Recorder> comp = doomed.handle<Recorder>();
    Handle<Transform> childPose = child.transform().handle();
    Handle<Recorder> kept = keep.handle<Recorder>();

    keep.onUpdate = [&, obj](Recorder&) {
        if (frameNo == 1) engine.destroy(*obj);
    };
    frame();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(childPose);
    EXPECT_EQ(obj.get(), nullptr);
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine.find("Doomed"), nullptr);
    EXPECT_EQ(engine.find("Child"), nullptr);
    // Absent handles all read alike, whatever they once pointed at.
    EXPECT_TRUE(obj == Handle<SceneObject>());
    EXPECT_TRUE(obj == nullptr);
    EXPECT_TRUE(comp == Handle<Component>());
    EXPECT_FALSE(kept == comp);
}

TEST_F(Destroy, AComponentAloneLeavesItsObject) {
    Recorder& r = recObject("Lamp");
    r.traceFrames = false;
    Recorder& other = rec(r.object(), "Other");
    other.traceFrames = false;
    Handle<Recorder> h = r.handle<Recorder>();
    frame();
    calls.clear();
    engine.destroy(r);
    // Look-ups skip it at once; its callbacks wait for the end of the frame.
    EXPECT_EQ(r.object().getComponent<Recorder>(), &other);
    EXPECT_TRUE(h);
    frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(other.object().components().size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame 2", "Lamp.disable", "Lamp.destroy"}));
}

TEST_F(Destroy, ADelayedDestroyWaitsInGameTime) {
    Handle<SceneObject> h = engine.createObject("Crate").handle();
    engine.destroy(*h, 1.0f);
    frames(3, 0.25);
    EXPECT_TRUE(h);
    engine.time().setTimeScale(0);
    frames(100, 0.25);
    EXPECT_TRUE(h);
    engine.time().setTimeScale(1);
    frame(0.25);
    EXPECT_FALSE(h);
}

TEST_F(Destroy, ADestroyDuringOnDestroyIsCarriedOutInTheSameFrame) {
    Recorder& first = recObject("First");
    Handle<SceneObject> second = engine.createObject("Second").handle();
    struct Chain : Component {
        Handle<SceneObject> next;
        void onDestroy() override {
            if (next) engine().destroy(*next);
        }
    };
    first.object().addComponent<Chain>().next = second;
    engine.destroy(first.object());
    frame();
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace sc::test
