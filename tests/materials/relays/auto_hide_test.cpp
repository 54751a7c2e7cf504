// AutoHide: the level timer holds while the pop-up shows; only railway level 12 with the
// cutscene's flag closes it by itself after 3.5 s.
#include "materials/auto_hide.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "game_test_run.h"
#include "level/trov_game_controller.h"

namespace sitecrew {
namespace {

// The level controller is disabled: only its timer flag matters here, not its level start.
constexpr const char* kScene = R"({"objects": [
  {"name": "Controller", "id": "controller", "components": [
    {"type": "Trov_GameController", "enabled": false}]},
  {"name": "Popup", "active": false, "components": [
    {"type": "AutoHide", "controller": {"ref": "controller", "component": "Trov_GameController"}}]}
]})";

TEST(AutoHide, OnlyRailwayLevel12WithTheCutsceneFlagClosesItself) {
    struct Case {
        const char* what;
        LevelMode mode;
        int level;
        bool flag;
        bool closes;
    };
    // Each case after the first changes one condition of the closing one: the flag, the level or
    // the mode. A check dropped from AutoHide would make one of them close.
    for (const Case& c : {Case{"railway 12, flag", LevelMode::RailwayTrack, 12, true, true},
                          Case{"railway 12, no flag", LevelMode::RailwayTrack, 12, false, false},
                          Case{"railway 11, flag", LevelMode::RailwayTrack, 11, true, false},
                          Case{"snow 12, flag", LevelMode::SnowMode, 12, true, false}}) {
        // A fresh run for each case keeps the pop-up, the controller and the elapsed time of one
        // case out of the next.
        testing::GameTestRun run;
        ASSERT_TRUE(run.loadScene(kScene));
        GameManager& game = GameManager::Instance();
        game.SelectedMode = c.mode;
        game.CurrentLevel = c.level;
        auto* controller = run.component<Trov_GameController>("Controller");
        // Mode, level and flag are all set while the pop-up is still inactive, so they are in
        // place before it is shown.
        controller->autohidepopup = c.flag;
        sc::SceneObject* popup = run.find("Popup");

        popup->setActive(true);
        EXPECT_TRUE(controller->TimerPaused) << c.what;
        // Checking at 3.4 s and again at 3.6 s puts the 3.5 s closing between the two.
        run.seconds(3.4);
        EXPECT_TRUE(popup->activeSelf()) << c.what;
        run.seconds(0.2);
        EXPECT_EQ(popup->activeSelf(), !c.closes) << c.what;
        // The pause follows the pop-up: the timer runs again once it has closed itself and stays
        // held while it remains open.
        EXPECT_EQ(controller->TimerPaused, !c.closes) << c.what;

        run.seconds(10);
        EXPECT_EQ(controller->TimerPaused, !c.closes) << c.what << ": paused until closed";
        // In the closing case the pop-up is already inactive and this changes nothing; in the
        // others it is what lets the timer go.
        popup->setActive(false);  // its close button
        EXPECT_FALSE(controller->TimerPaused) << c.what;
    }
}

TEST(AutoHide, WithoutAControllerItLogsTheSceneFault) {
    testing::GameTestRun run;
    ASSERT_TRUE(
        run.loadScene(R"({"objects": [{"name": "Popup", "components": [{"type": "AutoHide"}]}]})"));
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "AutoHide on 'Popup' has no controller"));
    // Hiding the pop-up would normally release the controller's timer, so this path too must cope
    // with having no controller.
    run.find("Popup")->setActive(false);
    run.frames(1);
}

TEST(AutoHide, LeavingTheSceneIsNoSceneFault) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kScene));
    // The pop-up is left open on purpose, so it is torn down together with its controller when the
    // next scene loads. That must not be reported as a controller the scene forgot to set.
    run.find("Popup")->setActive(true);
    run.frames(1);
    ASSERT_TRUE(run.loadScene(R"({"objects": []})", "Next"));
    run.frames(2);
    EXPECT_FALSE(run.log().contains(sc::LogLevel::Error, "AutoHide"));
}

}  // namespace
}  // namespace sitecrew
