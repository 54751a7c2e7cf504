// GameManager: its starting state, the forwarding to the level controller, its life per run.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_manager.h"
#include "core/level_controller.h"
#include "core/scenes.h"
#include "core_test_support.h"
#include "platform/data/type_registry.h"

namespace sitecrew::testing {
namespace {

// A level controller that records what it hears.
class RecordingController : public LevelController {
public:
    // Both lists keep call order and repeats, so a test can tell one report from several.
    std::vector<int> checks;
    std::vector<std::pair<int, bool>> switches;
    void OnLevelCheck(int reasonIndex) override { checks.push_back(reasonIndex); }
    void SwitchPlayer(int index, bool active) override { switches.emplace_back(index, active); }
};

// The recording component is not named in the JSON; Gameplay adds it to the tagged object after
// loading. "Other" has no tag.
constexpr const char* kGameplay =
    R"({"objects": [{"name": "Controller", "tag": "GameController"}, {"name": "Other"}]})";

// The CoreRun base is built first, so the core's types are registered before the scene loads. The
// scene object owns the controller; the pointer here only observes it.
struct Gameplay : CoreRun {
    RecordingController* controller = nullptr;
    Gameplay() {
        EXPECT_TRUE(loadScene(kGameplay, "GamePlay"));
        controller = &find("Controller")->addComponent<RecordingController>();
    }
};

TEST(GameManager, StartsWithTheDescribedValues) {
    // The run comes before Instance() is used, since the manager's state belongs to a launch.
    CoreRun run;
    const GameManager& g = GameManager::Instance();
    EXPECT_FALSE(g.Initialized);
    EXPECT_EQ(g.CurrentLevel, 1);
    EXPECT_EQ(g.ModeIndex, 1);
    EXPECT_EQ(g.SelectedMode, LevelMode::RoadMode);
    EXPECT_EQ(g.CurrentPlayer, 0);
    // Empty until the game is decided; a loss sets it to the text "Loose".
    EXPECT_EQ(g.GameStatus, std::nullopt);
    EXPECT_EQ(g.Objectives, 0);
    EXPECT_EQ(g.dividerBar, 0);
    EXPECT_FALSE(g.SessionAd || g.ForkLevel || g.ArrowPoint);
}

// The second call reaches neither the status nor the controller: checks holds 3 alone, without the
// later 1.
TEST(GameManager, LosesOnceWithTheFirstReason) {
    Gameplay run;
    GameManager& g = GameManager::Instance();
    g.GameLoose(3);
    g.GameLoose(1);
    EXPECT_EQ(run.controller->checks, std::vector<int>{3});
    EXPECT_EQ(g.GameStatus, "Loose");
}

// Objectives go 2, 1, 0 and stay at 0 on the third call, yet the controller still hears reason 0
// three times.
TEST(GameManager, TaskCompleteNeverGoesBelowZeroAndAlwaysReports) {
    Gameplay run;
    GameManager& g = GameManager::Instance();
    g.Objectives = 2;
    for (int i = 0; i < 3; ++i)
        g.TaskComplete();
    EXPECT_EQ(g.Objectives, 0);
    EXPECT_EQ(run.controller->checks, (std::vector<int>{0, 0, 0}));
}

TEST(GameManager, ForwardsSwitchingAndTheTimerToTheTaggedController) {
    Gameplay run;
    GameManager& g = GameManager::Instance();
    g.SwitchPlayer(4, true);
    EXPECT_EQ(run.controller->switches, (std::vector<std::pair<int, bool>>{{4, true}}));
    g.PauseTimer();
    EXPECT_TRUE(run.controller->TimerPaused);
    g.ResumeTimer();
    EXPECT_FALSE(run.controller->TimerPaused);
}

// The object carries the tag but no LevelController, so finding the tag is not enough. The calls
// must pass quietly while the count still drops to 0 and the loss is still recorded.
TEST(GameManager, WithoutAControllerOnlyItsOwnFieldsChange) {
    CoreRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Menu", "tag": "GameController"}]})"));
    GameManager& g = GameManager::Instance();
    g.Objectives = 1;
    g.TaskComplete();
    g.GameLoose(2);
    g.SwitchPlayer(1, false);
    g.PauseTimer();
    EXPECT_EQ(g.Objectives, 0);
    EXPECT_TRUE(g.isLost());
}

TEST(GameManager, LivesAcrossSceneLoadsButNotAcrossLaunches) {
    CoreRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": []})", "MainMenu"));
    // Both values differ from the defaults of level 1 and RoadMode, so the checks can tell a kept
    // state from a reset one.
    GameManager::Instance().CurrentLevel = 6;
    GameManager::Instance().SelectedMode = LevelMode::SnowMode;
    ASSERT_TRUE(run.loadScene(R"({"objects": []})", "GamePlay"));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 6);
    EXPECT_EQ(GameManager::Instance().SelectedMode, LevelMode::SnowMode);
    // Instance() is called afresh after this, so that no reference taken before the relaunch is
    // used.
    run.relaunch();
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
    EXPECT_EQ(GameManager::Instance().SelectedMode, LevelMode::RoadMode);
}

TEST(SharedEnumerations, ScenesAndModesReadByNameAndNumber) {
    CoreRun run;
    EXPECT_EQ(sceneName(Scenes::PlayerSelection), "PlayerSelection");
    EXPECT_EQ(sceneName(Scenes::GamePlay), "GamePlay");
    const sc::TypeInfo* scenes = sc::TypeRegistry::instance().find("Scenes");
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->member("LevelSelection")->value, 2);
    const sc::TypeInfo* levels = sc::TypeRegistry::instance().find("LevelNumber");
    ASSERT_NE(levels, nullptr);
    // Lookup goes by exact spelling, so these odd names are part of what is tested. Correcting one
    // in the enumeration breaks this line.
    EXPECT_EQ(levels->member("Tweleve")->value, 12);
    EXPECT_EQ(levels->member("Forteen")->value, 14);

    EXPECT_EQ(GameLevelData::parseLevelMode("RailwayTrack"), LevelMode::RailwayTrack);
    EXPECT_EQ(GameLevelData::parseLevelMode("6"), LevelMode::SnowMode);
    // 0 and 7 lie either side of the valid 1 to 6. The others show that case matters, that "3x" is
    // not read as 3, and that "Road" does not stand for RoadMode.
    for (const char* bad : {"0", "7", "roadmode", "", "3x", "Road"})
        EXPECT_EQ(GameLevelData::parseLevelMode(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace sitecrew::testing
