// A key that clicks the first clickable button of its list: the back key toggling a pause menu.
#include "platform/ui/key_shortcut.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "scene_fixture.h"
#include "ui_test_scene.h"

namespace {

using namespace sc::testing::ui;
using sc::testing::ClickLog;

TEST(KeyShortcut, ClicksTheFirstClickableButtonOncePerPressAtAnyTimeScale) {
    sc::testing::TestRun run;
    json resume = object("Resume", {stretch(), image(), button("Resume"), clickLog()});
    resume["active"] = false;
    json locked = object("Locked", {stretch(), image(), button("Locked", false), clickLog()});
    ASSERT_TRUE(run.loadScene(scene(
        {canvas("Canvas", {resume, locked,
                           object("Pause", {stretch(), image(), button("Pause"), clickLog()})}),
         json{
             {"name", "Back"},
             {"components",
              {{{"type", "KeyShortcut"},
                {"buttons", {{{"ref", "Resume"}}, {{"ref", "Locked"}}, {{"ref", "Pause"}}}}}}}}})));
    sc::Input& input = run.engine().input();
    auto hits = [&](const char* path) { return run.component<ClickLog>(path)->hits; };

    input.pressKey("Escape");  // the inactive and the locked button are passed over
    run.frames(3);             // held: one click, not one per frame
    EXPECT_EQ(hits("Canvas/Pause"), 1);
    EXPECT_EQ(hits("Canvas/Locked"), 0);
    input.releaseKey("Escape");
    run.frames(1);

    run.find("Canvas/Resume")->setActive(true);  // the pause menu opened and froze the game
    run.engine().time().setTimeScale(0);
    input.pressKey("Escape");
    run.frames(1);
    EXPECT_EQ(hits("Canvas/Resume"), 1);
    EXPECT_EQ(hits("Canvas/Pause"), 1);
    input.releaseKey("Escape");
    run.frames(1);

    input.pressKey("Space");  // another key does nothing
    run.frames(1);
    EXPECT_EQ(hits("Canvas/Resume") + hits("Canvas/Pause"), 2);
}

}  // namespace
