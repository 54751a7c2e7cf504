/*
 * Checks several small behaviours, each in a short scene written inline: canvas scaling by screen
 * shape, the tutorial's timed steps, the swap of the back and exit buttons, start-up settings and
 * the calls TrovDemo passes on. Time moves only through frames() and seconds(), so delays can be
 * tested just before and just after they end. GameManager::Instance() holds the objective count
 * and the lost state, so tests that look at the count set it first.
 */
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "menus/game_tutorial.h"
#include "menus/trov_demo.h"
#include "platform/scene/engine.h"
#include "platform/services/application.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "showroom_fixture.h"

namespace sitecrew {
namespace {

// The cases go by width over height. 2340x1080 is about 2.17 and gives 1.0, 1920x1080 is about
// 1.78 and gives 0.8, and 1600x1200 is about 1.33 and keeps the authored value. The last two sit
// on the edges: exactly 2.0 still gives 0.8, and exactly 1.7 still keeps the authored value.
TEST(ScreenResolutionHandlerTest, WideScreensScaleTheCanvasesByHeight) {
    struct Case {
        int w, h;
        float match;
    };
    // Must equal the matchWidthOrHeight written in the scene below.
    const float authored = 0.3f;
    for (const Case c : {Case{2340, 1080, 1.0f}, Case{1920, 1080, 0.8f}, Case{1600, 1200, authored},
                         Case{2160, 1080, 0.8f}, Case{1700, 1000, authored}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        testing::GameTestRun run;
        // Set before the load, so that the component finds the final size when it first runs.
        run.app().application().setScreenSize(c.w, c.h);
        ASSERT_TRUE(run.loadScene(R"({"objects": [
            {"name": "Fitter", "components": [{"type": "ScreenResolutionHandler"}]},
            {"name": "Menu", "components": [{"type": "Canvas"},
                {"type": "CanvasScaler", "matchWidthOrHeight": 0.3}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Canvas"},
                {"type": "CanvasScaler", "matchWidthOrHeight": 0.3}]}]})"));
        run.frames(1);
        EXPECT_FLOAT_EQ(run.component<sc::CanvasScaler>("Menu")->matchWidthOrHeight, c.match);
        EXPECT_FLOAT_EQ(run.component<sc::CanvasScaler>("Hidden")->matchWidthOrHeight, c.match)
            << "inactive canvases too";
    }
}

// Loads a three-step tutorial whose panels are children of the inactive "Msg". shown() needs the
// whole chain of parents to be active, so "Msg/S1" counts as shown only when the message panel is
// up as well.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run_.loadScene(R"({"objects": [
            {"name": "Tutorial", "components": [{"type": "GameTutorial",
                "Instruction": [{"ref": "s1"}, {"ref": "s2"}, {"ref": "s3"}],
                "MsgPanel": {"ref": "msg"}}]},
            {"name": "Msg", "id": "msg", "active": false, "children": [
                {"name": "S1", "id": "s1", "active": false},
                {"name": "S2", "id": "s2", "active": false},
                {"name": "S3", "id": "s3", "active": false}]}]})"));
        // Starts at 2 so that completing the task gives 1, and completing it twice would show as
        // 0.
        GameManager::Instance().Objectives = 2;
        run_.frames(1);
    }
    GameTutorial& tutorial() { return *run_.component<GameTutorial>("Tutorial"); }
    bool shown(const char* path) { return testing::shown(run_, path); }
    int objectives() { return GameManager::Instance().Objectives; }

    testing::GameTestRun run_;
};

// ShowInstruction(n) reports step n as done: it hides the message at once and brings up the next
// panel after three seconds. Each wait is bracketed, with nothing after 2.9 seconds and the change
// after 0.2 more. The last step has no panel to follow, so its wait ends in the completed task.
TEST_F(TutorialTest, StepsDoneInOrderCompleteTheTaskThreeSecondsAfterTheLast) {
    EXPECT_TRUE(shown("Msg/S1"));
    EXPECT_EQ(tutorial().x, 1);
    run_.engine().time().setTimeScale(0);  // an instruction panel elsewhere froze the game
    tutorial().ShowInstruction(1);
    EXPECT_FLOAT_EQ(run_.engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(shown("Msg"));
    run_.seconds(2.9);
    EXPECT_FALSE(shown("Msg/S2"));
    run_.seconds(0.2);
    EXPECT_TRUE(shown("Msg/S2"));
    EXPECT_FALSE(shown("Msg/S1"));

    tutorial().ShowInstruction(2);
    run_.seconds(3.1);
    EXPECT_TRUE(shown("Msg/S3"));
    tutorial().ShowInstruction(3);
    EXPECT_FALSE(shown("Msg"));
    run_.seconds(2.9);
    EXPECT_EQ(objectives(), 2);
    run_.seconds(0.2);
    EXPECT_EQ(objectives(), 1) << "the tutorial's task is done";
    EXPECT_FALSE(shown("Msg"));
    // Repeats the last step and then goes past it. Four seconds is longer than the delay, so a
    // second completion would have lowered the count by then.
    tutorial().ShowInstruction(3);
    tutorial().ShowInstruction(4);
    run_.seconds(4);
    EXPECT_EQ(objectives(), 1) << "only once";
}

// Step 2 is refused while x is 1. After step 1 is accepted, the repeated 1 and the early 2 fall
// into the pause and are dropped, so x ends at 2 and not 3. nextMsg is true again once the second
// panel is up.
TEST_F(TutorialTest, StepsOutOfOrderOrTwiceAreIgnored) {
    tutorial().ShowInstruction(2);
    EXPECT_TRUE(shown("Msg/S1"));
    EXPECT_EQ(tutorial().x, 1);
    tutorial().ShowInstruction(1);
    tutorial().ShowInstruction(1);
    tutorial().ShowInstruction(2);  // during the pause: its panel is not up yet
    run_.seconds(3.1);
    EXPECT_TRUE(shown("Msg/S2"));
    EXPECT_EQ(tutorial().x, 2);
    EXPECT_TRUE(tutorial().nextMsg);
}

// The scene authors the opposite state, with Back active and Exit not, so the first two checks
// prove a swap. No frame is run at all: the swap has to happen during the load, and the way back
// within setActive().
TEST(SmallBehavioursTest, BackOrExitSwapsWithItsObject) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Swap", "components": [{"type": "BackOrExitButton",
            "BackBtn": {"ref": "back"}, "ExitBtn": {"ref": "exit"}}]},
        {"name": "Back", "id": "back"}, {"name": "Exit", "id": "exit", "active": false}]})"));
    EXPECT_TRUE(testing::shown(run, "Exit"));
    EXPECT_FALSE(testing::shown(run, "Back"));
    run.find("Swap")->setActive(false);
    EXPECT_FALSE(testing::shown(run, "Exit"));
    EXPECT_TRUE(testing::shown(run, "Back"));
}

TEST(SmallBehavioursTest, StartUpSwitches) {
    testing::GameTestRun run;
    run.addFile("scenes/Other.json", R"({"objects": [{"name": "Other"}]})");
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Awake", "components": [{"type": "NeverSleep"}]},
        {"name": "Keeper", "components": [{"type": "DontDestroyOnLoad"}]},
        {"name": "Shaped", "components": [{"type": "Image"}, {"type": "Button"},
                                          {"type": "CustomButton"}]}]})"));
    run.frames(1);
    EXPECT_EQ(run.app().application().sleepTimeout(), -1);
    EXPECT_FLOAT_EQ(run.component<sc::Image>("Shaped")->alphaHitTestMinimumThreshold, 0.1f);
    // The two frames below let the scene change take effect. The kept object must then still be
    // found, while its neighbour leaves with the old scene.
    run.engine().scenes().loadScene("Other");
    run.frames(2);
    EXPECT_TRUE(run.find("Keeper"));
    EXPECT_FALSE(run.find("Awake"));
}

// No frame is run between the calls and the checks, so the objective count (3 to 2) and the lost
// state have to change within the calls themselves.
TEST(SmallBehavioursTest, TrovDemoForwardsToTheGameState) {
    testing::GameTestRun run;
    ASSERT_TRUE(
        run.loadScene(R"({"objects": [{"name": "Demo", "components": [{"type": "TrovDemo"}]}]})"));
    GameManager::Instance().Objectives = 3;
    auto& demo = *run.component<TrovDemo>("Demo");
    demo.TaskComplete();
    EXPECT_EQ(GameManager::Instance().Objectives, 2);
    demo.PauseTimer();
    demo.GameLoose(1);
    EXPECT_TRUE(GameManager::Instance().isLost());
}

}  // namespace
}  // namespace sitecrew
