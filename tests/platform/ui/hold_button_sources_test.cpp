// On-screen controls through the pointer's hit test feed the input as sources of their own:
// two controls on one axis, a control and the keyboard, and the key a control holds.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_pointer.h"
#include "scene_fixture.h"
#include "ui_test_scene.h"

namespace {

using namespace sc::testing::ui;

json hold(const std::string& axis, float value, const std::string& key = "") {
    return {{"type", "HoldButton"}, {"axisName", axis}, {"axisValue", value}, {"keyName", key}};
}

// Steering bottom-left, the pedal and the drill button bottom-right, all in one group (the
// vehicle's controls).
class HeldControls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run_.loadScene(scene({canvas(
            "Canvas",
            {object("Controls", {stretch(), json{{"type", "CanvasGroup"}}},
                    {object("Left", {box(0, 0, 100, 100), image(), hold("Horizontal", -1)}),
                     object("Right", {box(100, 0, 100, 100), image(), hold("Horizontal", 1)}),
                     object("Gas", {box(400, 0, 100, 100), image(), hold("Vertical", 1)}),
                     object("Drill", {box(600, 0, 100, 100), image(), hold("", 1, "D")})})})})));
    }
    sc::UiPointer& pointer() { return run_.engine().module<sc::UiPointer>(); }
    sc::Input& input() { return run_.input(); }

    sc::testing::TestRun run_;
    const sc::Vector2 left_{50, 50}, right_{150, 50}, gas_{450, 50}, drill_{650, 50};
};

TEST_F(HeldControls, TwoControlsOnOneAxisLetGoOneByOne) {
    pointer().pointerDown(1, left_);
    pointer().pointerDown(2, gas_);
    EXPECT_EQ(input().axis("Horizontal"), -1);
    EXPECT_EQ(input().axis("Vertical"), 1);
    pointer().pointerDown(3, right_);
    EXPECT_EQ(input().axis("Horizontal"), 0);  // both ways at once cancel out
    pointer().pointerUp(1, left_);
    EXPECT_EQ(input().axis("Horizontal"), 1);  // the right stays held
    run_.frames(2);
    EXPECT_EQ(input().axis("Horizontal"), 1);
    EXPECT_EQ(input().axis("Vertical"), 1);
    pointer().pointerUp(3, right_);
    EXPECT_EQ(input().axis("Horizontal"), 0);
    EXPECT_EQ(input().axis("Vertical"), 1);
    pointer().pointerUp(2, gas_);
    EXPECT_EQ(input().axis("Vertical"), 0);
}

TEST_F(HeldControls, AControlAndTheKeyboardDoNotUndoEachOther) {
    pointer().pointerDown(1, gas_);
    input().setAxis("Vertical", 0, sc::kDeviceSource);  // W up: the map writes 0 every frame
    run_.frames(2);
    EXPECT_EQ(input().axis("Vertical"), 1);
    input().setAxis("Vertical", 1, sc::kDeviceSource);  // W down too
    pointer().pointerUp(1, gas_);
    EXPECT_EQ(input().axis("Vertical"), 1);  // the key still drives
    input().setAxis("Vertical", 0, sc::kDeviceSource);
    EXPECT_EQ(input().axis("Vertical"), 0);
}

TEST_F(HeldControls, TheDrillButtonHoldsKeyD) {
    pointer().pointerDown(4, drill_);
    EXPECT_TRUE(input().key(sc::KeyCode::D));
    EXPECT_TRUE(input().keyDown(sc::KeyCode::D));
    input().pressKey("D", sc::kDeviceSource);
    input().releaseKey("D", sc::kDeviceSource);  // the keyboard's D comes and goes
    run_.frames(3);
    EXPECT_TRUE(input().key(sc::KeyCode::D));
    pointer().pointerUp(4, drill_);
    EXPECT_FALSE(input().key(sc::KeyCode::D));
    EXPECT_TRUE(input().keyUp(sc::KeyCode::D));
}

TEST_F(HeldControls, AThumbSlidingOntoAnotherControlMovesTheHold) {
    pointer().pointerDown(1, left_);
    pointer().pointerMove(1, right_);
    EXPECT_EQ(input().axis("Horizontal"), 1);
    pointer().pointerMove(1, {300, 50});  // between the controls: the hold stays
    EXPECT_EQ(input().axis("Horizontal"), 1);
    pointer().pointerMove(1, gas_);
    EXPECT_EQ(input().axis("Horizontal"), 0);
    EXPECT_EQ(input().axis("Vertical"), 1);
    pointer().pointerUp(1, gas_);
    EXPECT_EQ(input().axis("Vertical"), 0);
    pointer().pointerMove(1, left_);  // not down any more: moving presses nothing
    EXPECT_EQ(input().axis("Horizontal"), 0);
}

TEST_F(HeldControls, HidingTheGroupUnderAFingerLetsGo) {
    pointer().pointerDown(1, gas_);
    pointer().pointerDown(2, drill_);
    auto* group = run_.component<sc::CanvasGroup>("Canvas/Controls");
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    run_.frames(1);
    EXPECT_EQ(input().axis("Vertical"), 0);
    EXPECT_FALSE(input().key(sc::KeyCode::D));
    pointer().pointerUp(1, gas_);  // the finger lifts later: nothing more happens
    pointer().pointerDown(1, gas_);
    EXPECT_EQ(input().axis("Vertical"), 0);  // hidden controls take no press
}

}  // namespace
