// Several pointers at once (fingers): each holds its own control.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_pointer.h"
#include "scene_fixture.h"
#include "ui_test_scene.h"

namespace {

using namespace sc::testing::ui;

// A control that sets an axis while it is held: hold("Horizontal", -1) makes that axis read -1,
// and letting go brings it back to 0. If a button name is given, that button is down for as long.
json hold(const std::string& axis, float value, const std::string& button = "") {
    return {
        {"type", "HoldButton"}, {"axisName", axis}, {"axisValue", value}, {"buttonName", button}};
}

// Loads three controls side by side before each test. No test here runs a frame: input is read
// straight after a pointer call, so the presses and releases must take effect inside the call
// itself.
class MultiPointer : public ::testing::Test {
protected:
    void SetUp() override {
        // If loading fails, the test body is not run, so the helpers below can use the scene
        // without checking it. Play's button calls the log on a separate object, which is where
        // hits() looks.
        ASSERT_TRUE(run_.loadScene(scene({canvas(
            "Canvas", {object("Log", {clickLog()}),
                       object("Left", {box(0, 0, 100, 100), image(), hold("Horizontal", -1)}),
                       object("Arm", {box(200, 0, 100, 100), image(), hold("Arm", 1, "Grab")}),
                       object("Play", {box(400, 0, 100, 100), image(), button("Log")})})})));
    }
    sc::UiPointer& pointer() { return run_.engine().module<sc::UiPointer>(); }
    sc::Input& input() { return run_.input(); }
    int hits() { return run_.component<sc::testing::ClickLog>("Canvas/Log")->hits; }

    sc::testing::TestRun run_;
    // The first three points are the middles of the 100x100 boxes at x = 0, 200 and 400. The last
    // is outside them all.
    const sc::Vector2 left_{50, 50}, arm_{250, 50}, play_{450, 50}, nothing_{800, 800};
};

TEST_F(MultiPointer, TwoFingersHoldTwoControlsAndLetGoOneByOne) {
    pointer().pointerDown(1, left_);
    pointer().pointerDown(2, arm_);
    EXPECT_EQ(input().axis("Horizontal"), -1);
    EXPECT_EQ(input().axis("Arm"), 1);
    EXPECT_TRUE(input().button("Grab"));
    EXPECT_EQ(pointer().pointersDown(), 2);

    pointer().pointerUp(1, left_);
    EXPECT_EQ(input().axis("Horizontal"), 0);
    EXPECT_EQ(input().axis("Arm"), 1);  // the other finger still holds its control
    EXPECT_TRUE(input().button("Grab"));
    // The release goes by the pointer's id and not by what lies under the point.
    pointer().pointerUp(2, nothing_);  // lifted off the control: still let go
    EXPECT_EQ(input().axis("Arm"), 0);
    EXPECT_FALSE(input().button("Grab"));
    EXPECT_EQ(pointer().pointersDown(), 0);
}

TEST_F(MultiPointer, AControlHeldByTwoPointersStaysPressedUntilTheLastLetsGo) {
    pointer().pointerDown(1, arm_);
    pointer().pointerDown(2, arm_);
    pointer().pointerUp(1, arm_);
    // The control is asked through the second pointer, which must still hold it after the first
    // has gone.
    EXPECT_TRUE(pointer().held(2)->pressed());
    EXPECT_EQ(input().axis("Arm"), 1);
    pointer().pointerUp(2, arm_);
    EXPECT_EQ(input().axis("Arm"), 0);

    // A button held by two fingers clicks once, when the last one lifts over it.
    pointer().pointerDown(1, play_);
    pointer().pointerDown(2, play_);
    pointer().pointerUp(2, play_);
    // Pointer 1 is still down, so lifting pointer 2 over the button doesn't count as the click
    // yet. The order of the lifts is the reverse of the first half, so neither pointer is special.
    EXPECT_EQ(hits(), 0);
    pointer().pointerUp(1, play_);
    EXPECT_EQ(hits(), 1);
}

// Both ways of losing a press happen right over the button, where an ordinary lift would have
// clicked.
TEST_F(MultiPointer, CancelAndASecondDownLetGoWithoutAClick) {
    pointer().pointerDown(3, play_);
    pointer().pointerCancel(3);
    EXPECT_EQ(hits(), 0);
    EXPECT_FALSE(pointer().held(3));

    pointer().pointerDown(3, play_);
    // The second down with the same id first drops the hold on Play, then takes Left. The single
    // up that follows must then be enough to free Left.
    pointer().pointerDown(3, left_);  // the system lost the up
    EXPECT_EQ(hits(), 0);
    EXPECT_EQ(input().axis("Horizontal"), -1);
    pointer().pointerUp(3, left_);
    EXPECT_EQ(input().axis("Horizontal"), 0);
}

// The calls without an id share their state with id 0, so code that mixes the two forms works on
// the same pointer.
TEST_F(MultiPointer, TheSinglePointerCallsArePointerZero) {
    pointer().pointerDown(left_);
    EXPECT_EQ(pointer().held(0), pointer().held());
    pointer().pointerDown(1, arm_);
    pointer().pointerUp(nothing_);
    EXPECT_EQ(input().axis("Horizontal"), 0);
    EXPECT_EQ(input().axis("Arm"), 1);
    // A click is a press and a release in one call, and it returns true when it reached a control.
    EXPECT_TRUE(pointer().click(play_));
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(input().axis("Arm"), 1);  // a click of pointer 0 leaves finger 1 alone
}

}  // namespace
