// CutSceneControl: each reveal comes at the dark moment of a 1.5 s fade; Complete reports one
// objective.
#include "tasks/cut_scene_control.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "game_test_run.h"

namespace sitecrew {
namespace {

TEST(CutSceneControl, RevealsComeWhileDarkAndCompleteReportsOneObjective) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
      {"name": "Fader", "components": [{"type": "Image"}, {"type": "ScreenFader"}]},
      {"name": "Crane", "id": "crane", "active": false},
      {"name": "Truck", "id": "truck", "active": false},
      {"name": "Beam", "id": "beam", "active": false},
      {"name": "Control", "components": [{"type": "CutSceneControl",
        "Crane": {"ref": "crane"}, "Truck": {"ref": "truck"}, "Beam": {"ref": "beam"}}]}
    ]})"));
    auto* control = run.component<CutSceneControl>("Control");
    control->FirstInOut();
    // The dark moment is halfway through the fade, at 0.75 s. The checks at 0.7 s and 0.8 s
    // bracket it, so a reveal that comes too early or too late fails.
    run.seconds(0.7);
    EXPECT_FALSE(run.find("Crane")->activeSelf());
    run.seconds(0.1);
    EXPECT_TRUE(run.find("Crane")->activeSelf());
    EXPECT_FALSE(run.find("Truck")->activeSelf());

    // This call comes 0.8 s after the first, while that 1.5 s fade is still under way; its reveal
    // is still due 0.75 s after its own start.
    control->SecondInOut();
    run.seconds(0.8);
    EXPECT_TRUE(run.find("Truck")->activeSelf());
    EXPECT_TRUE(run.find("Beam")->activeSelf());

    // Set just before the call, so the drop from 2 to 1 comes from Complete alone.
    GameManager::Instance().Objectives = 2;
    control->Complete();
    EXPECT_EQ(GameManager::Instance().Objectives, 1);
}

}  // namespace
}  // namespace sitecrew
