/*
 * Checks how pointer input becomes button clicks and held controls. Scenes are built from small
 * JSON helpers, the pointer module is given screen positions, and the results are read from click
 * counters on the objects or from the run's input state. Between pointer and button lie the hit
 * test, the canvas groups that can block or pass a hit, and the climb from a child graphic to its
 * button. The parameterised test covers the group rules by stacking two full-screen buttons.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/ui/graphic.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_pointer.h"
#include "scene_fixture.h"
#include "ui_test_scene.h"

namespace {

using namespace sc::testing::ui;
using sc::testing::ClickLog;

const sc::Vector2 kCentre{960, 540};  // the default 1920x1080 screen

TEST(Button, RemovingAllListenersKeepsTheSceneBoundCalls) {
    sc::testing::TestRun run;
    ASSERT_TRUE(run.loadScene(scene(
        {canvas("Canvas", {object("Play", {stretch(), image(), button("Play"), clickLog()})})})));
    auto* b = run.component<sc::Button>("Canvas/Play");
    auto* log = run.component<ClickLog>("Canvas/Play");
    int heard = 0;
    // The button now has two kinds of receiver: the call authored in the scene, counted by the
    // log, and this listener added from code.
    b->addListener([&] { ++heard; });
    EXPECT_TRUE(run.engine().module<sc::UiPointer>().click(kCentre));
    EXPECT_EQ(log->hits, 1);
    EXPECT_EQ(heard, 1);

    b->removeAllListeners();
    // Clicks the button directly, without a pointer. The log goes from 1 to 2 while heard stays at
    // 1, as its listener is gone.
    EXPECT_TRUE(b->click());
    EXPECT_EQ(log->hits, 2);  // the scene's call still runs
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(b->onClick.calls().size(), 1u);

    b->setInteractable(false);
    // A button that is not interactable reports the refused click as false and runs no calls.
    EXPECT_FALSE(b->click());
    EXPECT_EQ(log->hits, 2);
}

// Back: a button over the whole screen. Over it, Overlay holds a group and, inside it, Front:
// another button over the whole screen, with an optional group of its own.
struct GroupCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    json overlayGroup;
    json frontGroup;    // null: none
    const char* fires;  // "Front", "Back" or "none"
};

class GroupsAndClicks : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupsAndClicks, WhichButtonFires) {
    const GroupCase& c = GetParam();
    json front = {stretch(), image(), button("Front"), clickLog()};
    // Front gets a group component only when the case gives one; otherwise the group on Overlay
    // alone decides.
    if (!c.frontGroup.is_null()) front.push_back(c.frontGroup);
    json overlayGroup = c.overlayGroup;
    // Cases list only the flags they change, and the type is added here to a copy because the
    // parameter is const.
    overlayGroup["type"] = "CanvasGroup";
    sc::testing::TestRun run;
    ASSERT_TRUE(run.loadScene(scene({canvas(
        "Canvas", {object("Back", {stretch(), image(), button("Back"), clickLog()}),
                   object("Overlay", {stretch(), overlayGroup}, {object("Front", front)})})})));
    auto& pointer = run.engine().module<sc::UiPointer>();
    pointer.click(kCentre);
    // Both counters are read before the second click below, which may press Front again. Checking
    // both also catches a click that reaches the two buttons at once.
    const int front_hits = run.component<ClickLog>("Canvas/Overlay/Front")->hits;
    const int back_hits = run.component<ClickLog>("Canvas/Back")->hits;
    EXPECT_EQ(front_hits, std::string(c.fires) == "Front" ? 1 : 0);
    EXPECT_EQ(back_hits, std::string(c.fires) == "Back" ? 1 : 0);

    // The runner's click names the reason when the front button cannot be pressed.
    auto r = pointer.clickObject(*run.find("Canvas/Overlay/Front"));
    // When the click went through to Back, pressing Front by object must still fail: a click on
    // some other button is no success.
    EXPECT_EQ(r.ok(), std::string(c.fires) == "Front") << r.error();
}

// The two flags act separately. A group that is not interactable still takes the hit, so Back
// stays covered and nothing fires; one that does not block raycasts lets the hit pass to Back,
// whatever its interactable flag says. An inner group that ignores its parents escapes the outer
// group's ban, but a plain outer group does not lift an inner one.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupsAndClicks,
    ::testing::Values(
        GroupCase{"Plain", json::object(), nullptr, "Front"},
        GroupCase{
            "NotInteractableBlocksButDoesNotFire", {{"interactable", false}}, nullptr, "none"},
        GroupCase{"NotBlockingLetsTheClickThrough", {{"blocksRaycasts", false}}, nullptr, "Back"},
        GroupCase{"NotBlockingWinsOverNotInteractable",
                  {{"interactable", false}, {"blocksRaycasts", false}},
                  nullptr,
                  "Back"},
        GroupCase{"InnerGroupIgnoringParentsIsInteractable",
                  {{"interactable", false}},
                  {{"type", "CanvasGroup"}, {"ignoreParentGroups", true}},
                  "Front"},
        GroupCase{"InnerNotInteractableUnderAPlainGroup",
                  json::object(),
                  {{"type", "CanvasGroup"}, {"interactable", false}},
                  "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Button, PressReleasedElsewhereDoesNotClickAndAChildLabelBubblesUp) {
    sc::testing::TestRun run;
    json label = {{"type", "Text"}, {"text", "Play"}};
    ASSERT_TRUE(run.loadScene(scene({canvas(
        "Canvas", {object("Play", {box(0, 0, 200, 100), image(), button("Play"), clickLog()},
                          {object("Label", {stretch(), label})})})})));
    auto& pointer = run.engine().module<sc::UiPointer>();
    auto* b = run.component<sc::Button>("Canvas/Play");
    auto* log = run.component<ClickLog>("Canvas/Play");

    // The label covers the whole button and is hit first, so the press has to climb to the parent
    // for the button to react.
    EXPECT_EQ(pointer.hitTest({100, 50})->object().name(), "Label");
    pointer.pointerDown({100, 50});
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(b->currentColor(), b->pressedColor);
    pointer.pointerUp({1000, 1000});  // dragged off before letting go
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(log->hits, 0);

    pointer.pointerDown({100, 50});
    // Released at another point than the press, but still inside the 200 by 100 box, so it counts
    // as one click.
    pointer.pointerUp({150, 20});
    EXPECT_EQ(log->hits, 1);
}

TEST(HoldButton, FeedsTheInputWhileHeldAndLetsGoWhenDisabled) {
    sc::testing::TestRun run;
    json pedal = {{"type", "HoldButton"},
                  {"axisName", "Vertical"},
                  {"axisValue", -1},
                  {"buttonName", "Brake"}};
    ASSERT_TRUE(
        run.loadScene(scene({canvas("Canvas", {object("Pedal", {stretch(), image(), pedal})})})));
    auto& pointer = run.engine().module<sc::UiPointer>();
    auto& input = run.input();

    pointer.pointerDown(kCentre);
    // The axis takes the authored value, here -1, as soon as the press arrives, before a frame has
    // run.
    EXPECT_EQ(input.axis("Vertical"), -1);
    EXPECT_TRUE(input.button("Brake"));
    // The button must stay held over several frames without further pointer events.
    run.frames(3);
    EXPECT_TRUE(input.button("Brake"));
    pointer.pointerUp(kCentre);
    EXPECT_EQ(input.axis("Vertical"), 0);
    EXPECT_FALSE(input.button("Brake"));

    pointer.pointerDown(kCentre);
    // Deactivating the object in mid-press has to release both the axis and the button at once,
    // since no frame runs before the checks. Otherwise the brake would stay on after its control
    // is gone.
    run.find("Canvas/Pedal")->setActive(false);
    EXPECT_EQ(input.axis("Vertical"), 0);
    EXPECT_FALSE(input.button("Brake"));
    pointer.pointerUp(kCentre);  // nothing held any more: no effect
    EXPECT_FALSE(input.button("Brake"));
}

}  // namespace
