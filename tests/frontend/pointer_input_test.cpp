// Mouse and touch events from SDL into the platform's pointer, without a window.
#include "frontend/pointer_input.h"

#include <gtest/gtest.h>

#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "scene_fixture.h"
#include "ui_scene.h"

namespace {

using namespace sc::frontend::testing;

// The window is 400x200 points; the UI screen 800x400 pixels (a high-DPI window).
constexpr int kW = 400, kH = 200;

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;  // 0..1 of the window
    e.tfinger.y = y;
    return e;
}

json hold(const std::string& axis, float value) {
    return {{"type", "HoldButton"}, {"axisName", axis}, {"axisValue", value}};
}

class PointerEvents : public ::testing::Test {
protected:
    void SetUp() override {
        run_.app().application().setScreenSize(2 * kW, 2 * kH);
        // Play sits in the top-left quarter of the window, Steer bottom-left, Arm bottom-right.
        ASSERT_TRUE(run_.loadScene(scene({canvas(
            "Canvas", {object("Play", {box(0, 200, 400, 200), image(), json{{"type", "Button"}}}),
                       object("Steer", {box(0, 0, 200, 200), image(), hold("Horizontal", 1)}),
                       object("Arm", {box(600, 0, 200, 200), image(), hold("Arm", -1)})})})));
        run_.component<sc::Button>("Canvas/Play")->addListener([this] { ++clicks_; });
    }
    void send(const SDL_Event& e) { input_.handleEvent(e, run_.engine(), kW, kH); }

    sc::testing::TestRun run_;
    sc::frontend::PointerInput input_;
    int clicks_ = 0;
};

TEST_F(PointerEvents, AMouseClickInTheWindowRunsTheButtonUnderIt) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));  // top-left quarter of the window
    EXPECT_EQ(clicks_, 0);
    send(mouse(SDL_MOUSEBUTTONUP, 100, 50));
    EXPECT_EQ(clicks_, 1);
    // Pressed on the button, let go elsewhere: no click.
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    send(mouse(SDL_MOUSEBUTTONUP, 100, 190));
    EXPECT_EQ(clicks_, 1);
    // SDL's copy of a touch as a mouse press is not a second press.
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID));
    send(mouse(SDL_MOUSEBUTTONUP, 100, 50, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(PointerEvents, EachFingerHoldsItsOwnControl) {
    sc::Input& in = run_.input();
    send(finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f));  // bottom-left: Steer
    send(finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f));  // bottom-right: Arm
    EXPECT_EQ(in.axis("Horizontal"), 1);
    EXPECT_EQ(in.axis("Arm"), -1);
    send(finger(SDL_FINGERUP, 7, 0.1f, 0.9f));
    EXPECT_EQ(in.axis("Horizontal"), 0);
    EXPECT_EQ(in.axis("Arm"), -1);
    // A finger tapping the button meanwhile clicks it and leaves the arm held.
    send(finger(SDL_FINGERDOWN, 11, 0.2f, 0.2f));
    send(finger(SDL_FINGERUP, 11, 0.2f, 0.2f));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(in.axis("Arm"), -1);
    send(finger(SDL_FINGERUP, 9, 0.9f, 0.9f));
    EXPECT_EQ(in.axis("Arm"), 0);
}

TEST_F(PointerEvents, AFingerSlidingOntoAnotherControlHoldsThatOne) {
    sc::Input& in = run_.input();
    send(finger(SDL_FINGERDOWN, 3, 0.1f, 0.9f));    // Steer
    send(finger(SDL_FINGERMOTION, 3, 0.9f, 0.9f));  // onto Arm
    EXPECT_EQ(in.axis("Horizontal"), 0);
    EXPECT_EQ(in.axis("Arm"), -1);
    send(finger(SDL_FINGERUP, 3, 0.9f, 0.9f));
    EXPECT_EQ(in.axis("Arm"), 0);
    // The mouse does the same while its button is down.
    send(mouse(SDL_MOUSEBUTTONDOWN, 40, 180));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 360;
    motion.motion.y = 180;
    send(motion);
    EXPECT_EQ(in.axis("Arm"), -1);
    send(mouse(SDL_MOUSEBUTTONUP, 360, 180));
    EXPECT_EQ(in.axis("Arm"), 0);
}

TEST_F(PointerEvents, LosingFocusLetsGoOfEverythingWithoutClicking) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    send(finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    EXPECT_EQ(run_.input().axis("Horizontal"), 0);
    send(mouse(SDL_MOUSEBUTTONUP, 100, 50));  // the up arrives after coming back
    EXPECT_EQ(clicks_, 0);
}

TEST(PointerPoints, WindowPointsBecomeUiPixelsFromTheBottomLeft) {
    const sc::Vector2 screen{800, 400};
    const sc::Vector2 topLeft = sc::frontend::PointerInput::toUiPoint(0, 0, 400, 200, screen);
    EXPECT_FLOAT_EQ(topLeft.x, 1);
    EXPECT_FLOAT_EQ(topLeft.y, 399);
    const sc::Vector2 bottomRight =
        sc::frontend::PointerInput::toUiPoint(399, 199, 400, 200, screen);
    EXPECT_FLOAT_EQ(bottomRight.x, 799);
    EXPECT_FLOAT_EQ(bottomRight.y, 1);
}

}  // namespace
