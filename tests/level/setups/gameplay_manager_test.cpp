// GameplayManager: its own count-down text and the vehicle and level it takes or gives.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "game_test_run.h"
#include "level/gameplay_manager.h"
#include "platform/ui/text.h"

namespace sitecrew::testing {
namespace {

// Runs GameplayManager in a two-object scene, a text and the manager that writes to it, and checks
// its clock, its exchange of vehicle and level with GameManager, and the padding of numbers. The
// extra fields are pasted after TimeTxt, so they must start with a comma.
std::string scene(const std::string& fields) {
    return R"({"objects": [{"name": "Timer", "components": [{"type": "Text"}]},
        {"name": "Manager", "components": [{"type": "GameplayManager", "TimeTxt": {"path": "Timer"})" +
           fields + "}]}]}";
}

TEST(GameplayManager, ShowsTheTimeLeftFromItsFirstTickOnAndEverySecond) {
    GameTestRun run;
    ASSERT_TRUE(run.loadScene(scene(R"(, "LevelTime": 65)")));
    run.frames(1);
    auto* text = run.component<sc::Text>("Timer");
    // The first tick already takes a second: 65 becomes 64, shown as 01:04.
    EXPECT_EQ(text->text, "01:04");
    run.seconds(1);
    EXPECT_EQ(text->text, "01:03");
    run.seconds(60);
    EXPECT_EQ(text->text, "00:03");
}

TEST(GameplayManager, TakesOrWithIsDebugGivesTheVehicleAndLevel) {
    struct Case {
        bool debug;
        int expectedPlayer, expectedLevel;  // in GameManager and in the manager
    };
    // Without IsDebug the manager takes 2 and 7 from GameManager; with it, its own 9 and 4
    // overwrite them. Both sides must agree afterwards.
    for (const Case c : {Case{false, 2, 7}, Case{true, 9, 4}}) {
        GameTestRun run;
        GameManager& g = GameManager::Instance();
        // Set before the scene loads, so the manager finds these values when it starts.
        g.CurrentPlayer = 2;
        g.CurrentLevel = 7;
        ASSERT_TRUE(
            run.loadScene(scene(std::string(", \"IsDebug\": ") + (c.debug ? "true" : "false") +
                                R"(, "CurrentPlayer": 9, "CurrentLevel": 4)")));
        run.frames(1);
        auto* m = run.component<GameplayManager>("Manager");
        EXPECT_EQ(g.CurrentPlayer, c.expectedPlayer);
        EXPECT_EQ(g.CurrentLevel, c.expectedLevel);
        EXPECT_EQ(m->CurrentPlayer, c.expectedPlayer);
        EXPECT_EQ(m->CurrentLevel, c.expectedLevel);
    }
}

TEST(GameplayManager, TwoDigitsPadsButNeverCuts) {
    EXPECT_EQ(TwoDigits(4), "04");
    EXPECT_EQ(TwoDigits(0), "00");
    EXPECT_EQ(TwoDigits(123), "123");
    // The sign does not count toward the two digits.
    EXPECT_EQ(TwoDigits(-1), "-01");
}

}  // namespace
}  // namespace sitecrew::testing
