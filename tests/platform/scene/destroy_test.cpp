// Destruction at the end of the frame or after a delay in game time, seen through weak handles.
#include <gtest/gtest.h>

#include <functional>

#include "engine_rig.h"

namespace sc::test {
namespace {

class Destroy : public ::testing::Test, public SceneFixture {};

// Runs `fn` from its onDestroy.
struct Farewell : Component {
    std::function<void(Farewell&)> fn;
    void onDestroy() override {
        if (fn) fn(*this);
    }
};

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

TEST_F(Destroy, WhatAnOnDestroyMakesUnderItsObjectGoesWithIt) {
    SceneObject& doomed = engine.createObject("Doomed");
    Handle<SceneObject> spark;
    doomed.addComponent<Farewell>().fn = [&](Farewell& self) {
        SceneObject& made = self.engine().createObject("Spark", &self.transform());
        rec(made, "Spark");
        spark = made.handle();
    };
    engine.destroy(doomed);
    frames(3);  // its recorder left the update lists with it
    EXPECT_FALSE(spark);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

// An object whose destruction has begun is freed with its subtree at the end of the frame, so
// nothing may move into it or out of it meanwhile.
TEST_F(Destroy, NothingMovesIntoOrOutOfASubtreeBeingDestroyed) {
    SceneObject& first = engine.createObject("First");
    SceneObject& kid = engine.createObject("Kid", &first.transform());
    SceneObject& second = engine.createObject("Second");
    SceneObject& stay = engine.createObject("Stay");
    Handle<SceneObject> firstH = first.handle(), kidH = kid.handle(), stayH = stay.handle();
    std::vector<bool> moved;
    first.addComponent<Farewell>().fn = [&](Farewell&) {
        moved.push_back(stayH->transform().setParent(&firstH->transform()));  // in, while dying
        moved.push_back(kidH->transform().setParent(nullptr));                // out, while dying
    };
    second.addComponent<Farewell>().fn = [&](Farewell&) {
        moved.push_back(stayH->transform().setParent(&firstH->transform()));  // in, once gone
        moved.push_back(firstH->transform().setParent(&stayH->transform()));  // out, once gone
        engine.dontDestroyOnLoad(*kidH);
    };
    engine.destroy(first);
    engine.destroy(second);
    frame();
    EXPECT_EQ(moved, (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(firstH);
    EXPECT_FALSE(kidH);
    ASSERT_TRUE(stayH);
    EXPECT_EQ(stayH->transform().parent(), nullptr);
    EXPECT_EQ(stayH->transform().childCount(), 0);
    EXPECT_TRUE(engine.scenes().persistentScene().objects().empty());
    EXPECT_EQ(engine.scenes().activeScene()->roots(), (std::vector<SceneObject*>{stayH.get()}));
}

// A load into a running scene that fails drops thousands of roots in one frame; they leave the
// scene's list together, also one destroyed by another's onDestroy.
TEST_F(Destroy, ManyRootsGoInOneFrameAndTheOthersKeepTheirOrder) {
    struct Chain : Component {
        Handle<SceneObject> next;
        void onDestroy() override {
            if (next) engine().destroy(*next);
        }
    };
    Scene& scene = *engine.scenes().activeScene();
    std::vector<SceneObject*> kept;
    Chain* last = nullptr;
    for (int i = 0; i < 3000; ++i) {
        SceneObject& o = engine.createObject("R" + std::to_string(i));
        if (i % 3 == 0) {
            kept.push_back(&o);
        } else {
            last = &o.addComponent<Chain>();
            engine.destroy(o);
        }
    }
    last->next = kept.front()->handle();
    kept.erase(kept.begin());
    frame();
    EXPECT_EQ(scene.roots(), kept);
    ASSERT_EQ(scene.objects().size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(scene.objects()[i].get(), kept[i]);
    EXPECT_EQ(engine.find("R0"), nullptr);
    EXPECT_NE(engine.find("R2997"), nullptr);
}

}  // namespace
}  // namespace sc::test
