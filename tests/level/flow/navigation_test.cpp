// The gameplay scene's buttons: retry, next level, main menu, the end-of-game choices, and
// closing a panel while the scene is frozen.
#include <gtest/gtest.h>

#include "ads/log_events.h"
#include "core/game_manager.h"
#include "flow_scene.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace sitecrew::testing {
namespace {

// The list lengths matter: the tests below play Road 10, Tunnel 11, House 16's mode, Bridge 10,
// Railway 12 and Snow 13, and the last level of a list behaves differently from the ones before
// it.
FlowOutline allModes() {
    return FlowOutline({{LevelMode::RoadMode, levels(10)},
                        {LevelMode::TunnelMode, levels(11)},
                        {LevelMode::HouseMode, levels(16)},
                        {LevelMode::BridgeMode, levels(10)},
                        {LevelMode::RailwayTrack, levels(12)},
                        {LevelMode::SnowMode, levels(13)}});
}

// Wins the level and lets the outcome sequence freeze the scene.
void winAndFreeze(FlowRun& run) {
    run.completeAll();
    // A time scale of 0 marks the end of the outcome sequence, about three seconds after the win,
    // so the limit of 5 leaves room. A failed ASSERT in a helper leaves just the helper, and the
    // calling test goes on.
    ASSERT_TRUE(run.stepUntil([&] { return run.engine().time().timeScale() == 0; }, 5));
}

// After a button that loads a scene: the next frame switches, the one after starts it.
void settle(FlowRun& run) {
    run.run().frames(2);
}

// Ends a level, presses one button and checks the level that comes up. A completed mode has
// already moved GameManager on to the next mode at level 0, so the retry buttons must go back to
// the level that was played, not to the one selected now.
TEST(Navigation, ButtonsAfterTheEndLoadTheExpectedLevel) {
    struct Case {
        const char* what;
        LevelMode mode;
        int level;
        bool win;
        void (Trov_GameController::*button)();
        LevelMode nextMode;
        int nextLevel;
    };
    using C = Trov_GameController;
    // The rows follow the mode chain Railway, House, Bridge, Snow and back to Road. Next after a
    // mode's last level gives level 1 of the following mode; within a mode it adds one, as from
    // House 5 to House 6.
    const std::vector<Case> cases = {
        {"retry after a loss", LevelMode::RoadMode, 3, false, &C::RetryLevel, LevelMode::RoadMode,
         3},
        {"retry from the pause menu", LevelMode::BridgeMode, 2, false, &C::RetryCallbyPauseMenu,
         LevelMode::BridgeMode, 2},
        {"next after House 5", LevelMode::HouseMode, 5, true, &C::NextLevel, LevelMode::HouseMode,
         6},
        {"next after the Railway completion", LevelMode::RailwayTrack, 12, true, &C::NextLevel,
         LevelMode::HouseMode, 1},
        {"next after the Bridge completion", LevelMode::BridgeMode, 10, true, &C::NextLevel,
         LevelMode::SnowMode, 1},
        {"next after the Snow completion", LevelMode::SnowMode, 13, true, &C::NextLevel,
         LevelMode::RoadMode, 1},
        {"retry after the Road completion", LevelMode::RoadMode, 10, true, &C::RetryLevel,
         LevelMode::RoadMode, 10},
        {"retry after an ordinary Railway 1 win", LevelMode::RailwayTrack, 1, true, &C::RetryLevel,
         LevelMode::RailwayTrack, 1},
        {"retry after the Snow completion", LevelMode::SnowMode, 13, true, &C::RetryLevel,
         LevelMode::SnowMode, 13},
        {"restart after the end of the game", LevelMode::SnowMode, 13, true,
         &C::RestartGamebyGameComplete, LevelMode::SnowMode, 13},
        {"continue after the end of the game", LevelMode::SnowMode, 13, true,
         &C::NextLevelbyGameCmplete, LevelMode::RoadMode, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowRun run(allModes());
        run.start(c.mode, c.level);
        if (c.win) {
            winAndFreeze(run);
        } else {
            // Rows without a win end in a loss, the pause-menu row included, so every button is
            // pressed while the scene is frozen.
            GameManager::Instance().GameLoose(0);
            ASSERT_TRUE(run.stepUntil([&] { return run.engine().time().timeScale() == 0; }, 5));
        }
        // Set by hand so that the end of the loop can tell whether the button cleared it.
        GameManager::Instance().ForkLevel = true;
        (run.controller().*c.button)();
        EXPECT_TRUE(run.active("LoadingScreen"));
        settle(run);

        // The scene had this name before the button too, so the name merely shows that the run did
        // not leave for a menu. The reload itself shows in the fresh state checked below.
        EXPECT_EQ(run.activeSceneName(), "GamePlay");
        GameManager& gm = GameManager::Instance();
        EXPECT_EQ(gm.SelectedMode, c.nextMode);
        EXPECT_EQ(gm.ModeIndex, static_cast<int>(c.nextMode));
        EXPECT_EQ(gm.CurrentLevel, c.nextLevel);
        // A fresh level: running, with a fresh count-down and outcome.
        Trov_GameController& fresh = run.controller();
        EXPECT_EQ(fresh.currentLevel, c.nextLevel);
        EXPECT_FALSE(fresh.outcomeStarted());
        EXPECT_FALSE(gm.isLost());
        // The button was pressed at time scale 0. If that carried over, the new level would begin
        // frozen.
        EXPECT_EQ(run.engine().time().timeScale(), 1);
        EXPECT_NE(fresh.currentRecord(), nullptr);
        // Its start is reported under the mode and level it plays.
        run.run().seconds(1);
        const std::string started =
            LogEvents::GameplayEvent(static_cast<int>(c.nextMode), c.nextLevel, "_started");
        // Events from before the reload still count. Retrying Road 3 gives two starts of the same
        // name, one per load, while going from House 5 to House 6 gives one for House 6.
        EXPECT_EQ(run.eventCount(started), c.nextMode == c.mode && c.nextLevel == c.level ? 2 : 1)
            << started;
        // Going on to another level must clear the flag. For the retry and restart buttons nothing
        // is checked about it.
        if (c.button != &C::RetryCallbyPauseMenu && c.button != &C::RetryLevel &&
            c.button != &C::RestartGamebyGameComplete) {
            EXPECT_FALSE(gm.ForkLevel);
        }
    }
}

TEST(Navigation, NextAfterTheLastTunnelLevelGoesToTheLevelSelection) {
    FlowRun run(allModes());
    run.start(LevelMode::TunnelMode, 11);
    winAndFreeze(run);
    run.controller().NextLevel();
    settle(run);
    EXPECT_EQ(run.activeSceneName(), "LevelSelection");
    EXPECT_EQ(GameManager::Instance().SelectedMode, LevelMode::TunnelMode);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 11);
    // Trying to load Tunnel 12 would also end in the level selection, but through the
    // missing-record error. The absence of that error shows that the button went there directly.
    EXPECT_FALSE(run.log().contains(sc::LogLevel::Error, "No level record"));
}

TEST(Navigation, MainMenuReportsTheLevelAndLoadsThePreviousScene) {
    FlowRun run(allModes());
    run.start(LevelMode::BridgeMode, 7);
    GameManager::Instance().ForkLevel = true;
    run.controller().MainMenu();
    EXPECT_FALSE(GameManager::Instance().ForkLevel);
    // The report goes out from the persistent reporter after its delay.
    run.run().seconds(1);
    // One second covers both the scene change and the reporter's delay. The event is sent after
    // the gameplay scene has gone, so the reporter has to outlive it.
    EXPECT_EQ(run.activeSceneName(), "MainMenu");
    ASSERT_EQ(run.eventCount("gameplay_to_main_menu"), 1);
    EXPECT_EQ(run.events().back().parameterName, "gameplay_to_main_menu");
    EXPECT_EQ(run.events().back().parameterValue, "7");
}

TEST(Navigation, ClosePanelHidesItFourRealSecondsLaterEvenWhenFrozen) {
    FlowRun run(allModes());
    run.start(LevelMode::RoadMode, 2);
    winAndFreeze(run);
    auto panel = run.run().find("LevelComplete")->handle();
    run.controller().ClosePanel(panel);
    // 3.9 s and then 0.2 s more bracket the four-second delay. Scaled time stands still here, so a
    // timer running on it would not fire; closing the panel must not unfreeze the scene either.
    run.run().seconds(3.9);
    EXPECT_TRUE(run.active("LevelComplete"));
    run.run().seconds(0.2);
    EXPECT_FALSE(run.active("LevelComplete"));
    EXPECT_EQ(run.engine().time().timeScale(), 0);
}

// The vehicle in this scene carries no such component, so the call has to log the error and return
// without using one.
TEST(Navigation, EnableExcavatorControlNeedsAnExcavator) {
    FlowRun run(allModes());
    run.start(LevelMode::RoadMode, 2);
    run.controller().EnableExcavatorControl();
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "No Excavator_Controller on the vehicle"));
}

}  // namespace
}  // namespace sitecrew::testing
