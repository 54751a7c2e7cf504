// The authored Snow levels in the gameplay scene: the snow-only look, level 3's ten lumps on the
// bar, level 12's excavator held until the platform aligns it, and the end of the game after
// level 13 with its final panel's buttons.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "gameplay_content.h"
#include "level/game_play.h"
#include "level/trov_game_controller.h"
#include "machines/excavator_bucket.h"
#include "machines/excavator_controller.h"
#include "platform/data/type_registry.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_pointer.h"

namespace sitecrew::testing {
namespace {

// Calls the HUD's GamePlay method by its registered name, once for each task. ASSERT_TRUE leaves
// only this helper when it fails, so the caller wraps the call in ASSERT_NO_FATAL_FAILURE to stop
// its own test as well.
void reportTasks(GameTestRun& run, int count) {
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(
            sc::TypeRegistry::instance().call(*run.find("HUD"), "GamePlay", "DoTaskComplete", {}));
}

// Clicks through the UI pointer module instead of calling the button's handler. The null check
// must come first because the pointer takes a reference, and the path in the message tells which
// button is missing.
void click(GameTestRun& run, const char* path) {
    sc::SceneObject* o = run.find(path);
    ASSERT_NE(o, nullptr) << path;
    auto r = run.engine().module<sc::UiPointer>().clickObject(*o);
    ASSERT_TRUE(r.ok()) << r.error();
}

TEST(SnowLevels, TheSnowCoverShowsOnlyInSnowMode) {
    const struct {
        LevelMode mode;
        bool shown;
    } cases[] = {{LevelMode::SnowMode, true}, {LevelMode::RoadMode, false}};
    for (const auto& c : cases) {
        // A fresh run for each mode, so the cover's state in the Road case can't be left over from
        // the Snow case.
        GameTestRun run;
        ASSERT_TRUE(loadLevel(run, c.mode, 1));
        run.frames(2);
        // The cover has to be found even while it is hidden; this check keeps a missing object
        // apart from one that is merely inactive.
        ASSERT_NE(run.find("Winter"), nullptr);
        EXPECT_EQ(run.find("Winter")->activeSelf(), c.shown) << static_cast<int>(c.mode);
    }
}

TEST(SnowLevels, Level3CountsTenSnowLumpsIntoTheAreaOnTheBar) {
    GameTestRun run;
    ASSERT_TRUE(loadLevel(run, LevelMode::SnowMode, 3));
    run.seconds(1);
    GameManager& g = GameManager::Instance();
    EXPECT_EQ(g.CurrentPlayer, 0);
    EXPECT_EQ(g.RocksNeedToClear, 10);
    EXPECT_FLOAT_EQ(g.dividerBar, 10);
    EXPECT_TRUE(GamePlay::Instance()->Progress->activeInHierarchy());
    int lumps = 0;
    for (const char* lane : {"Left Lump ", "Right Lump "})
        for (int k = 1; k <= 5; ++k) {
            // Two lanes of five, named "Left Lump 1" to "Right Lump 5"; the space before the
            // number is part of the lane string.
            sc::SceneObject* lump =
                run.find(std::string("Levels/Snow 03/") + lane + std::to_string(k));
            ASSERT_NE(lump, nullptr) << lane << k;
            EXPECT_TRUE(lump->compareTag("Rock"));
            ++lumps;
        }
    // A missing lump ends the test above, so this line is reached with 10 counted and really
    // checks the level's own number.
    EXPECT_EQ(lumps, g.RocksNeedToClear) << "as many lumps as the bar counts";
    EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
}

TEST(SnowLevels, Level12HoldsTheExcavatorUntilThePlatformAlignsIt) {
    GameTestRun run;
    ASSERT_TRUE(loadLevel(run, LevelMode::SnowMode, 12));
    // Two frames are far less than the 1.5 s alignment, so the excavator is still seen disabled
    // and away from the platform.
    run.frames(2);
    auto* excavator = run.component<Excavator_Controller>("Excavator");
    ASSERT_NE(excavator, nullptr);
    EXPECT_FALSE(excavator->enabled()) << "disabled until aligned";
    sc::SceneObject* platform = run.find("Levels/Snow 12/Align Point");
    ASSERT_NE(platform, nullptr);
    sc::SceneObject& body = excavator->object();
    // It must start more than 0.5 m off; otherwise the 0.05 m check further down would pass
    // without any move.
    EXPECT_GT((body.transform().position() - platform->transform().position()).magnitude(), 0.5f);

    run.seconds(2);  // the platform's alignment runs 1.5 s after its objective shows
    EXPECT_TRUE(excavator->enabled());
    EXPECT_LT((body.transform().position() - platform->transform().position()).magnitude(), 0.05f);
    EXPECT_TRUE(body.getComponent<sc::RigidBody>()->isKinematic) << "it stands on the platform";
    auto* bucket = run.component<ExcavatorBucket>("Excavator/Base/Body/Arm/Bucket");
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->filledView.get(), run.find("Excavator/Base/Body/Arm/Bucket/Snow Load"));
    EXPECT_EQ(GameManager::Instance().Objectives, 2) << "the alignment is the first objective";
    EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
}

// Snow 13 won: the final panel, not the level-complete one; restart plays Snow 13 again,
// continue starts the game over at Road 1.
TEST(SnowLevels, Level13WonEndsTheGameAndTheFinalPanelsButtonsDoWhatTheySay) {
    const struct {
        const char* button;
        LevelMode mode;
        int level;
    } cases[] = {{"Restart Button", LevelMode::SnowMode, 13},
                 {"Continue Button", LevelMode::RoadMode, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        GameTestRun run;
        ASSERT_TRUE(loadLevel(run, LevelMode::SnowMode, 13));
        run.seconds(1);
        GameManager& g = GameManager::Instance();
        // Objectives is copied into the argument, so the number of reports stays fixed even if the
        // game changes the field while they run.
        ASSERT_NO_FATAL_FAILURE(reportTasks(run, g.Objectives));
        run.seconds(2.5);
        EXPECT_TRUE(run.find("Canvas/Final Complete")->activeInHierarchy());
        EXPECT_FALSE(run.find("Canvas/Level Complete")->activeInHierarchy());
        EXPECT_EQ(g.SelectedMode, LevelMode::RoadMode) << "the chain goes back to the start";

        // Set to true beforehand, so finding it false after Continue shows that the click cleared
        // it.
        g.ForkLevel = true;
        // Taken before the click, so that only a load finished afterwards can raise the count.
        const int loads = run.engine().scenes().loadsDone();
        ASSERT_NO_FATAL_FAILURE(
            click(run, (std::string("Canvas/Final Complete/Window/") + c.button).c_str()));
        // The mode is already Road before the click. Restart therefore has to put Snow back, while
        // for Continue the level number and ForkLevel tell more than the mode does.
        EXPECT_EQ(g.SelectedMode, c.mode);
        EXPECT_EQ(g.CurrentLevel, c.level);
        if (c.mode == LevelMode::RoadMode) EXPECT_FALSE(g.ForkLevel);
        run.frames(3);
        EXPECT_GT(run.engine().scenes().loadsDone(), loads) << "the gameplay scene reloads";
    }
}

}  // namespace
}  // namespace sitecrew::testing
