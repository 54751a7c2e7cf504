// Scene switching: asynchronous progress, the build list, reloads with survivors, failed builds.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace sc::test {
namespace {

// Three small scene builders feed the scene manager, and the tests read the outcome from the
// active scene, the engine's look-ups and the shared call list. A builder runs anew for each load,
// so reloading yields fresh objects beside whatever moved to the persistent scene. Requests
// through loadScene, reloadActiveScene and loadSceneAsync take effect only as frames run, which is
// why the tests step frames by hand, while loadNow has switched by the time it returns. A builder
// that returns an Error must leave the current scene as it was.
class Scenes : public ::testing::Test, public SceneFixture {
protected:
    Scenes() {
        // "Site": a survivor that keeps itself across loads, and a crate.
        source->add("Site", [this](Scene& s) -> Result<void> {
            SceneObject& keeper = s.createObject("Keeper");
            Recorder& k = rec(keeper, "Keeper");
            // Drops only the update and late lines; awake, enable, start, disable and destroy are
            // still written, and the reload test counts on them.
            k.traceFrames = false;
            // Runs for each Keeper that wakes, so a reload puts a second one in the persistent
            // scene beside the survivor.
            k.onAwake = [](Recorder& self) { self.engine().dontDestroyOnLoad(self.object()); };
            rec(s.createObject("Crate"), "Crate").traceFrames = false;
            return {};
        });
        source->add("Yard", [this](Scene& s) -> Result<void> {
            rec(s.createObject("Digger"), "Digger").traceFrames = false;
            return {};
        });
        // Makes an object before it fails, so the test can see that an object of a failed build
        // never wakes.
        source->add("Broken", [this](Scene& s) -> Result<void> {
            rec(s.createObject("HalfBuilt"), "HalfBuilt");
            return Error{"bad field in 'HalfBuilt'"};
        });
        // The position is the build index: Site 0, Yard 1, Broken 2. The numbers 1 and 7 in the
        // tests below depend on this order.
        engine.scenes().setBuildList({"Site", "Yard", "Broken"});
    }
    std::string active() { return engine.scenes().activeScene()->name(); }
};

TEST_F(Scenes, AsyncProgressClimbsTo90ThenTheSceneBecomesActive) {
    ASSERT_TRUE(engine.scenes().loadNow("Site"));
    auto op = engine.scenes().loadSceneAsync("Yard");
    // Must be set before the first frame, or the load could activate as soon as it is ready.
    op->allowSceneActivation = false;
    float last = op->progress();
    int climbing = 0;
    // The limit of 20 turns stalled progress into a failed check instead of an endless loop.
    for (int i = 0; i < 20 && op->progress() < 0.9f; ++i, ++climbing) {
        frame();
        EXPECT_GT(op->progress(), last);
        last = op->progress();
        EXPECT_EQ(active(), "Site");
    }
    EXPECT_GE(climbing, 2);  // a few frames, not at once
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    frames(10);  // held while activation is not allowed
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(active(), "Site");

    // One frame is enough from here: the switch and the jump from 0.9 to 1 happen together.
    op->allowSceneActivation = true;
    frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(active(), "Yard");
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1);
    EXPECT_NE(engine.find("Digger"), nullptr);
    EXPECT_EQ(engine.find("Crate"), nullptr);
}

TEST_F(Scenes, ASurvivorLivesThroughAReloadWhileTheOthersAreNew) {
    ASSERT_TRUE(engine.scenes().loadNow("Site"));
    // Gets the start calls of the first load out of the way in frame 1, before the list is
    // cleared.
    frame();
    // Handles, not pointers: a handle tests false once its object is destroyed, so it can still be
    // asked after the reload.
    Handle<SceneObject> keeper = engine.find("Keeper")->handle();
    Handle<SceneObject> crate = engine.find("Crate")->handle();
    EXPECT_EQ(&keeper->scene(), &engine.scenes().persistentScene());
    int ticks = 0;
    // Zero delay and zero interval mean one call a frame, so frames 2 and 3 give the two ticks
    // expected below.
    keeper->getComponent<Recorder>()->invokeRepeating([&] { ++ticks; }, 0, 0);
    calls.clear();

    // Asked for between frames but done at the end of frame 2. The new objects wake and enable
    // there, and their start calls wait for frame 3.
    engine.scenes().reloadActiveScene();
    frame();
    ASSERT_TRUE(keeper);
    EXPECT_FALSE(crate);
    frame();
    EXPECT_EQ(ticks, 2);  // its timed steps go on too
    // The reloaded scene has its own keeper; the survivor is not touched.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"frame 2", "Crate.disable", "Crate.destroy", "Keeper.awake",
                                        "Keeper.enable", "Crate.awake", "Crate.enable", "frame 3",
                                        "Keeper.start", "Crate.start"}));
    SceneObject* newCrate = engine.find("Crate");
    ASSERT_NE(newCrate, nullptr);
    EXPECT_FALSE(newCrate->handle() == crate);
    EXPECT_EQ(&newCrate->scene(), engine.scenes().activeScene());
    EXPECT_EQ(engine.scenes().loadsDone(), 2);
}

TEST_F(Scenes, AFailedBuildLogsAndKeepsTheCurrentScene) {
    ASSERT_TRUE(engine.scenes().loadNow("Site"));
    frame();
    Handle<SceneObject> crate = engine.find("Crate")->handle();
    calls.clear();

    engine.scenes().loadScene("Broken");
    frame();
    // Both bad requests are made in the same frame, and each must still leave its own error in the
    // log.
    engine.scenes().loadScene("NoSuchScene");
    engine.scenes().loadScene(7);
    frame();
    auto op = engine.scenes().loadSceneAsync("Broken");
    frames(6);

    EXPECT_EQ(active(), "Site");
    EXPECT_TRUE(crate);
    EXPECT_TRUE(crate->activeInHierarchy());
    // A failed load also counts as done, so isDone alone does not tell success; failed() does, and
    // progress stays below 1.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_TRUE(log.contains(LogLevel::Error, "bad field in 'HalfBuilt'"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "NoSuchScene"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "build index 7"));
    // Nothing of the half-built scene ever woke, and nothing of the current one went to sleep.
    for (const auto& c : calls)
        EXPECT_EQ(c.rfind("frame", 0), 0u) << c;
}

TEST_F(Scenes, AWholeSubtreeSurvivesInCreationOrder) {
    ASSERT_TRUE(engine.scenes().loadNow("Yard"));
    SceneObject& rig = engine.createObject("Rig");
    // The rig sits at index 0, so PartN is parts[N + 1]. Part20 hangs under parts[5], which is
    // Part4, and that one under parts[1], Part0, hence the path looked up at the end.
    std::vector<SceneObject*> parts{&rig};
    for (int i = 0; i < 3000; ++i) {
        // Four children each, made breadth first, with loose objects of the scene in between.
        parts.push_back(
            &engine.createObject("Part" + std::to_string(i), &parts[i / 4]->transform()));
        if (i % 100 == 0) engine.createObject("Loose");
    }
    engine.dontDestroyOnLoad(rig);

    Scene& kept = engine.scenes().persistentScene();
    EXPECT_EQ(kept.roots(), (std::vector<SceneObject*>{&rig}));
    ASSERT_EQ(kept.objects().size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The same addresses in the same order: objects are moved over, not copied, and the loose
        // ones in between leave no gaps.
        EXPECT_EQ(kept.objects()[i].get(), parts[i]);
        EXPECT_EQ(&parts[i]->scene(), &kept);
    }
    EXPECT_EQ(engine.scenes().activeScene()->objects().size(), 31u);  // Digger and 30 loose

    engine.scenes().reloadActiveScene();
    frame();
    EXPECT_EQ(engine.find("Rig/Part0/Part4/Part20"), parts[21]);
    EXPECT_EQ(engine.find("Loose"), nullptr);
}

TEST_F(Scenes, LoadsByBuildIndexAtTheEndOfTheFrame) {
    EXPECT_EQ(engine.scenes().buildIndexOf("Yard"), 1);
    EXPECT_EQ(engine.scenes().buildIndexOf("Nowhere"), -1);
    Recorder& r = recObject("Loader");
    // Only one frame runs, so the load is asked for once, in the middle of the updates.
    r.onUpdate = [](Recorder& self) {
        self.engine().scenes().loadScene(1);
        // Still the old scene for the rest of this frame.
        EXPECT_NE(self.engine().find("Loader"), nullptr);
    };
    frame();
    EXPECT_EQ(active(), "Yard");
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1);
}

}  // namespace
}  // namespace sc::test
