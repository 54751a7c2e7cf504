// ColliderSwaping: level 10 of any mode takes the big collider; other levels keep both.
#include "materials/collider_swaping.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "game_test_run.h"

namespace sitecrew {
namespace {

TEST(ColliderSwaping, Level10OfAnyModeUsesTheBigCollider) {
    struct Case {
        LevelMode mode;
        int level;
        bool swapped;
    };
    // Levels 9 and 11 lie on either side of 10, so a comparison such as "10 and above" would fail
    // here. Three modes share level 10 to show that the mode plays no part.
    for (Case c : {Case{LevelMode::RoadMode, 10, true}, Case{LevelMode::SnowMode, 10, true},
                   Case{LevelMode::TunnelMode, 10, true}, Case{LevelMode::RoadMode, 9, false},
                   Case{LevelMode::SnowMode, 11, false}}) {
        testing::GameTestRun run;
        // Mode and level are set before the scene loads, so the component finds them from its
        // first moment.
        GameManager::Instance().SelectedMode = c.mode;
        GameManager::Instance().CurrentLevel = c.level;
        // Small starts active and Big inactive, which is already the unswapped state. The cases
        // that don't swap therefore expect both objects exactly as loaded.
        ASSERT_TRUE(run.loadScene(R"({"objects": [
          {"name": "Small", "id": "small", "components": [{"type": "BoxCollider"}]},
          {"name": "Big", "id": "big", "active": false, "components": [{"type": "BoxCollider"}]},
          {"name": "Swap", "components": [{"type": "ColliderSwaping",
            "SmallCollider": {"ref": "small"}, "BigCollider": {"ref": "big"}}]}]})"));
        run.frames(1);
        const std::string what = "mode " + std::to_string(static_cast<int>(c.mode)) + " level " +
                                 std::to_string(c.level);
        EXPECT_EQ(run.find("Small")->activeSelf(), !c.swapped) << what;
        EXPECT_EQ(run.find("Big")->activeSelf(), c.swapped) << what;
    }
}

}  // namespace
}  // namespace sitecrew
