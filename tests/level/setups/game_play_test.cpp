// The gameplay HUD registry: its instance across scenes, the progress bar every work trigger
// moves, and the objective a scene event completes through it.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "level/progress_bar.h"
#include "materials/work_count_down.h"
#include "platform/data/type_registry.h"
#include "set_up_scene.h"

namespace sitecrew::testing {
namespace {

// Checks the gameplay HUD through scenes loaded from JSON: which registry is current, how work
// counts move its bar, and how a finished task wins a level. Registry tests load only the small
// HUD below, while tests that need a level set-up use SetUpRun. A count left over is turned into a
// fill of 1 - left / dividerBar, which a tween reaches in 1.5 seconds, so checks on the bar must
// first let game time run.
constexpr const char* kHudOnly = R"({"objects": [
    {"name": "HUD", "components": [{"type": "GamePlay", "Progress": {"path": "HUD/Progress"},
                                     "progressBar": {"path": "HUD/Progress/Bar"}}],
     "children": [{"name": "Progress", "active": false,
                   "children": [{"name": "Bar", "components": [{"type": "Image"}]}]}]}]})";

TEST(GamePlayRegistry, IsTheLoadedGameplaySceneRegistryOnly) {
    GameTestRun run;
    EXPECT_EQ(GamePlay::Instance(), nullptr);
    ASSERT_TRUE(run.loadScene(kHudOnly, "GamePlay"));
    GamePlay* first = GamePlay::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, run.component<GamePlay>("HUD"));

    ASSERT_TRUE(run.loadScene(kHudOnly, "GamePlay"));
    // The instance must now be the new scene's component, not the one from the scene just
    // replaced.
    run.frames(1);
    EXPECT_EQ(GamePlay::Instance(), run.component<GamePlay>("HUD"));
    ASSERT_TRUE(run.loadScene(R"({"objects": []})", "MainMenu"));
    run.frames(1);
    EXPECT_EQ(GamePlay::Instance(), nullptr);

    ASSERT_TRUE(run.loadScene(kHudOnly, "GamePlay"));
    run.relaunch();
    EXPECT_EQ(GamePlay::Instance(), nullptr);
}

TEST(ProgressBar, CountingThe10thOf20RoadPatchesTweensTheBarToHalfOver1_5s) {
    SetUpRun run;
    ASSERT_TRUE(run.loaded);
    run.controller().RoadLevelSpawner(1);  // 20 road patches, the bar shown and empty
    GameManager& g = GameManager::Instance();
    g.Objectives = 1;
    // Nine counts leave 11 of 20, a fill of 1 - 11/20 = 0.45. The full 1.5 seconds let that tween
    // end, so the tenth count starts from a known value.
    for (int i = 0; i < 9; ++i)
        CountDownPatch(g.NoOfRoadPatches);
    run.seconds(1.5);
    EXPECT_FLOAT_EQ(run.bar().fillAmount, 0.45f);

    CountDownPatch(g.NoOfRoadPatches);
    EXPECT_EQ(g.NoOfRoadPatches, 10);
    // Halfway through the tween the bar lies strictly between both fills, which proves it moves
    // gradually without fixing the easing curve.
    run.seconds(0.75);
    EXPECT_GT(run.bar().fillAmount, 0.45f);
    EXPECT_LT(run.bar().fillAmount, 0.5f);
    run.seconds(0.75);
    EXPECT_FLOAT_EQ(run.bar().fillAmount, 0.5f);
    EXPECT_TRUE(run.progress().activeSelf());
    EXPECT_EQ(g.Objectives, 1);  // half the road is no task yet
}

TEST(ProgressBar, QuickCountsMoveTheBarWithOneTweenToTheNewestTarget) {
    SetUpRun run;
    ASSERT_TRUE(run.loaded);
    run.controller().RoadLevelSpawner(1);
    sc::TweenHandle first = TweenProgressBar(19);
    run.seconds(0.5);
    sc::TweenHandle second = TweenProgressBar(18);
    // The newer call ends the older tween, so two tweens never write the fill at once. The bar
    // ends at 1 - 18/20 = 0.1, not at the first target of 0.05.
    EXPECT_FALSE(first.isActive());
    EXPECT_TRUE(second.isActive());
    run.seconds(1.5);
    EXPECT_FLOAT_EQ(run.bar().fillAmount, 0.1f);
}

TEST(ProgressBar, WithoutABarOrATotalItWarnsAndLeavesTheBar) {
    GameTestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": []})", "GamePlay"));
    // A usable total leaves the missing bar as the only reason to refuse.
    GameManager::Instance().dividerBar = 20;
    EXPECT_FALSE(TweenProgressBar(10).isActive());
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Warning, "no GamePlay progressBar"));

    ASSERT_TRUE(run.loadScene(kHudOnly, "GamePlay"));
    auto* bar = run.component<sc::Image>("HUD/Progress/Bar");
    bar->setFillAmount(0.3f);
    // The fill divides by this total, so zero must start no tween and keep the 0.3 set above.
    GameManager::Instance().dividerBar = 0;  // no set-up gave the level a counter
    EXPECT_FALSE(TweenProgressBar(0).isActive());
    run.seconds(2);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.3f);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Warning, "dividerBar is 0"));
}

TEST(GamePlayTasks, DoTaskCompleteFromASceneEventWinsAOneObjectiveLevel) {
    SetUpRun run(10, R"(, "Levels": [{"Objectives": [{"Instruction": "Drill the road"}]}])");
    ASSERT_TRUE(run.loaded);
    GameManager& g = GameManager::Instance();
    g.SelectedMode = LevelMode::RoadMode;
    g.CurrentLevel = 1;
    run.controller().setEnabled(true);
    run.frames(1);
    ASSERT_EQ(g.Objectives, 1);
    ASSERT_FALSE(run.controller().GameWin);

    // Calls the method by its registered name, so the test also fails if the type registry does
    // not know it.
    ASSERT_TRUE(
        sc::TypeRegistry::instance().call(*run.find("HUD"), "GamePlay", "DoTaskComplete", {}));
    EXPECT_EQ(g.Objectives, 0);
    EXPECT_TRUE(run.controller().GameWin);
    // Winning level 1 moves the saved Road level on to 2.
    EXPECT_EQ(SaveData::Instance->RoadLevel, 2);
}

}  // namespace
}  // namespace sitecrew::testing
