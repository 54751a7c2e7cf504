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

}  // namespace
}  // namespace sc
