// The count-down of timed levels: its text and colour, the warning sound, the loss at zero, and
// pausing.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "flow_scene.h"
#include "platform/scene/engine.h"
#include "platform/ui/text.h"

namespace sitecrew::testing {
namespace {

class CountDown : public ::testing::Test {
protected:
    // Five equal road levels, each timed for 0 minutes and 20 seconds, with level 3 started. The
    // clock is let go here, so the first change a test sees is from 20 to 19 seconds.
    CountDown() : run({{LevelMode::RoadMode, levels(5, LevelOutline{}.timedFor(0, 20))}}) {
        run.start(LevelMode::RoadMode, 3);
        run.controller().Resumetime();  // the instruction panel closed
    }

    // The timer text after the next change of it.
    std::string nextTick() {
        // The old text is copied first, then the run steps until the label differs. If nothing
        // changes within the limit the check fails but does not stop the test, and the unchanged
        // text is returned.
        const std::string before = run.text("Timer_txt");
        EXPECT_TRUE(run.stepUntil([&] { return run.text("Timer_txt") != before; }, 3));
        return run.text("Timer_txt");
    }
    bool red() {
        // Exact comparison is enough because the channels are expected to be set to 0 and 1, not
        // blended.
        const sc::Color c = run.run().component<sc::Text>("Timer_txt")->color;
        return c.r == 1 && c.g == 0 && c.b == 0;
    }

    FlowRun run;
};

TEST_F(CountDown, TurnsRedWithTheWarningSoundForTheLastFifteenSecondsAndLosesAtZero) {
    for (const char* expected : {"00:19", "00:18", "00:17", "00:16"}) {
        EXPECT_EQ(nextTick(), expected);
        EXPECT_FALSE(red()) << expected;
        EXPECT_FALSE(run.active("CountDown")) << expected;
    }
    // The padding keeps two digits: 10 gives "00:10" and 9 gives "00:09". Colour and warning are
    // checked on every second, so a flicker between ticks of this range would show.
    for (int s = 15; s >= 1; --s) {
        EXPECT_EQ(nextTick(), "00:" + std::string(s < 10 ? "0" : "") + std::to_string(s));
        EXPECT_TRUE(red()) << s;
        EXPECT_TRUE(run.active("CountDown")) << s;
    }
    // At "00:01" the level is still open; the loss has to come with the change to "00:00", not a
    // second before it.
    EXPECT_FALSE(GameManager::Instance().isLost());
    EXPECT_EQ(nextTick(), "00:00");
    EXPECT_TRUE(GameManager::Instance().isLost());
    EXPECT_FALSE(run.active("CountDown"));

    // Reason 0 on the failure panel after the loss delay; the count-down has stopped.
    EXPECT_TRUE(run.stepUntil([&] { return run.active("LevelFailed"); }, 2));
    EXPECT_TRUE(run.active("ReasonObject"));
    EXPECT_EQ(run.text("GameOverText"), "Time is up");
    EXPECT_EQ(run.controller().LevelTime, 0);
    EXPECT_EQ(run.eventCount("gameplay_road_3_failed"), 0);  // reported 0.6 s later
    run.run().seconds(1);
    EXPECT_EQ(run.eventCount("gameplay_road_3_failed"), 1);
}

TEST_F(CountDown, PauseHoldsTheSecondAndResumeContinuesFromIt) {
    EXPECT_EQ(nextTick(), "00:19");
    EXPECT_EQ(nextTick(), "00:18");
    run.controller().PauseGame();
    EXPECT_EQ(run.engine().time().timeScale(), 0);
    // Five seconds would take the text to "00:13" if the pause did not hold.
    run.run().seconds(5);
    EXPECT_EQ(run.text("Timer_txt"), "00:18");
    EXPECT_FLOAT_EQ(run.controller().LevelTime, 18);

    run.controller().ResumeGame();
    EXPECT_EQ(run.engine().time().timeScale(), 1);
    EXPECT_EQ(nextTick(), "00:17");
}

TEST_F(CountDown, AnInstructionHoldsTheCountDownUntilItsPanelCloses) {
    EXPECT_EQ(nextTick(), "00:19");
    // The flag is set directly, without opening a panel, so this covers the timer's own hold apart
    // from PauseGame.
    run.controller().TimerPaused = true;  // an instruction is up
    run.run().seconds(3);
    EXPECT_EQ(run.text("Timer_txt"), "00:19");
    GameManager::Instance().ResumeTimer();
    EXPECT_EQ(nextTick(), "00:18");
}

TEST_F(CountDown, FinishingInTheLastSecondsStopsItAndHidesTheWarning) {
    while (run.controller().LevelTime > 5)
        nextTick();
    // The warning must be on here, or the check after completion would pass without anything
    // having been hidden.
    ASSERT_TRUE(run.active("CountDown"));
    GameManager::Instance().TaskComplete();
    EXPECT_FALSE(run.active("CountDown"));
    // Eight seconds is longer than the five left, so a count-down still running would reach zero
    // and lose the level.
    run.run().seconds(8);
    EXPECT_EQ(run.text("Timer_txt"), "00:05");
    EXPECT_FALSE(GameManager::Instance().isLost());
    EXPECT_TRUE(run.active("LevelComplete"));
}

}  // namespace
}  // namespace sitecrew::testing
