// Input read by name and by key code: edges last one frame, key names and codes meet.
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace sc {
namespace {

TEST(Input, ButtonEdgesLastOneFrameAndAxesClamp) {
    Input in;
    in.pressButton("Brake");
    in.pressButton("Brake");  // a second press while held is no new edge
    EXPECT_TRUE(in.button("Brake"));
    EXPECT_TRUE(in.buttonDown("Brake"));
    in.endFrame();
    EXPECT_TRUE(in.button("Brake"));
    EXPECT_FALSE(in.buttonDown("Brake"));
    in.releaseButton("Brake");
    EXPECT_TRUE(in.buttonUp("Brake"));
    in.endFrame();
    EXPECT_FALSE(in.buttonUp("Brake"));
    in.setAxis("Vertical", 3);
    EXPECT_EQ(in.axis("Vertical"), 1.0f);
    EXPECT_EQ(in.axis("Unknown"), 0.0f);
}

TEST(Input, KeysByNameAndByCodeAreOneKey) {
    struct Case {
        const char* pressed;
        KeyCode code;
    };
    for (Case c : {Case{"D", KeyCode::D}, Case{"d", KeyCode::D}, Case{"Escape", KeyCode::Escape},
                   Case{"1", KeyCode::Alpha1}, Case{"Alpha1", KeyCode::Alpha1}}) {
        Input in;
        in.pressKey(c.pressed);
        EXPECT_TRUE(in.key(c.code)) << c.pressed;
        EXPECT_TRUE(in.keyDown(c.code)) << c.pressed;
        EXPECT_TRUE(in.key(keyCodeName(c.code))) << c.pressed;
    }
    EXPECT_EQ(static_cast<int>(KeyCode::D), 100);
    EXPECT_EQ(keyCodeName(KeyCode::D), "D");
    EXPECT_FALSE(keyCodeFromName("NoSuchKey").has_value());
    Input in;
    in.pressKey("NoSuchKey");  // unknown names still work as plain keys
    EXPECT_TRUE(in.key("NoSuchKey"));
    EXPECT_FALSE(in.key(KeyCode::None));
}

// Each source keeps its own part: reads combine them, a source letting go takes only its own.
TEST(Input, SourcesAddUpOnAnAxisAndHoldAButtonTogether) {
    struct Case {
        const char* name;
        float first, second, both, afterFirstLetsGo;
    };
    for (Case c : {Case{"SteerLeftAndRight", -1, 1, 0, 1}, Case{"PedalAndKey", 1, 1, 1, 1},
                   Case{"HalfStickAndPedal", 0.4f, 1, 1, 1},
                   Case{"HalfAgainstHalf", 0.25f, -0.5f, -0.25f, -0.5f}}) {
        Input in;
        const InputSource a = in.newSource(), b = in.newSource();
        in.setAxis("Horizontal", c.first, a);
        in.setAxis("Horizontal", c.second, b);
        EXPECT_FLOAT_EQ(in.axis("Horizontal"), c.both) << c.name;
        in.setAxis("Horizontal", 0, a);
        EXPECT_FLOAT_EQ(in.axis("Horizontal"), c.afterFirstLetsGo) << c.name;
        EXPECT_FLOAT_EQ(in.axisPart("Horizontal", b), c.second) << c.name;
    }

    Input in;
    const InputSource finger = in.newSource();
    EXPECT_NE(finger, kScriptSource);
    EXPECT_NE(finger, kDeviceSource);
    in.pressKey("D", kDeviceSource);
    in.endFrame();
    in.pressKey("D", finger);  // already held: no second edge
    EXPECT_FALSE(in.keyDown("D"));
    in.releaseKey("D", kDeviceSource);
    EXPECT_TRUE(in.key("D"));
    EXPECT_FALSE(in.keyUp("D"));
    in.releaseKey("D");  // the script never held it: nothing changes
    EXPECT_TRUE(in.key("D"));
    in.setAxis("Vertical", 1, finger);
    in.setAxis("Vertical", 0.5f);
    in.releaseSource(finger);
    EXPECT_FALSE(in.key("D"));
    EXPECT_TRUE(in.keyUp("D"));
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.5f);
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

TEST(Input, AHoldReleasesItsControlsAndAKeyHeldThroughItMustBePressedAgain) {
    Input in;
    const InputSource finger = in.newSource();
    in.setAxis("Base", 1, kDeviceSource);  // L held before the panel opens
    in.pressKey("D", kDeviceSource);
    in.setAxis("Vertical", 1);  // the script's throttle
    const Input::HoldId hold = in.beginHold({"Base", "Vertical", "Brake"}, {"D"});
    EXPECT_EQ(in.axis("Base"), 0);
    EXPECT_FALSE(in.key("D"));
    EXPECT_EQ(in.axis("Vertical"), 0);
    in.pressButton("Brake", finger);  // pressed while the panel is up
    EXPECT_FALSE(in.button("Brake"));
    EXPECT_FALSE(in.buttonDown("Brake"));
    in.setAxis("Arm", 1, kDeviceSource);  // not held off
    EXPECT_EQ(in.axis("Arm"), 1);

    in.endHold(hold);
    // Still held by the same fingers and keys: released until they let go.
    EXPECT_EQ(in.axis("Base"), 0);
    EXPECT_FALSE(in.key("D"));
    EXPECT_FALSE(in.button("Brake"));
    // The script is not latched.
    EXPECT_EQ(in.axis("Vertical"), 1);
    // Let go and pressed again: it counts.
    in.setAxis("Base", 0, kDeviceSource);
    in.setAxis("Base", -1, kDeviceSource);
    EXPECT_EQ(in.axis("Base"), -1);
    in.releaseKey("D", kDeviceSource);
    in.endFrame();
    in.pressKey("D", kDeviceSource);
    EXPECT_TRUE(in.key("D"));
    EXPECT_TRUE(in.keyDown("D"));
    in.releaseSource(finger);
    in.pressButton("Brake", finger);
    EXPECT_TRUE(in.button("Brake"));
}

TEST(Input, HoldsNestAndAnUnknownHoldIsIgnored) {
    Input in;
    const Input::HoldId a = in.beginHold({"Arm"}, {});
    const Input::HoldId b = in.beginHold({"Arm"}, {});
    in.endHold(a);
    in.endHold(a);
    in.endHold(12345);
    EXPECT_TRUE(in.heldOff("Arm"));
    in.setAxis("Arm", 1);
    EXPECT_EQ(in.axis("Arm"), 0);
    in.endHold(b);
    EXPECT_FALSE(in.heldOff("Arm"));
    EXPECT_EQ(in.axis("Arm"), 1);
}

}  // namespace
}  // namespace sc
