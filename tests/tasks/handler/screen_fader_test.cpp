// The full-screen fader: its instance, the overlay's life and the fade-in-out timing.
#include <gtest/gtest.h>

#include <vector>

#include "handler_scene.h"
#include "platform/ui/image.h"
#include "tasks/screen_fader.h"

namespace sitecrew::testing {
namespace {

// A canvas with two image overlays, each with its own fader, is added to the shared scene. The
// tests start a fade on the shared instance, step game time to just before or after each expected
// change, and read the first overlay's enabled flag and alpha. Callbacks record their times or set
// a flag, which shows whether and when each phase ended.
const std::string kFaders =
    R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Fade", "components": [{"type": "Image", "color": "#000000FF"}, {"type": "ScreenFader"}]},
    {"name": "Fade2", "components": [{"type": "Image"}, {"type": "ScreenFader"}]}]})";

class Fader : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.load(kFaders)); }
    sc::Image& image() { return *run.component<sc::Image>("Canvas/Fade"); }
    HandlerRun run;
};

TEST_F(Fader, FirstFaderIsTheInstanceAndOverlaysStartOff) {
    EXPECT_EQ(ScreenFader::Instance.get(), run.component<ScreenFader>("Canvas/Fade"));
    // The second fader's object stays active; it is the image component that is off.
    EXPECT_TRUE(run.active("Canvas/Fade2"));
    EXPECT_FALSE(image().enabled());
    EXPECT_FALSE(run.component<sc::Image>("Canvas/Fade2")->enabled());
}

// FadeInOut(2, 1, a, b): dark at 1 s, a at 2 s, clearing from 2 s to 3 s, b at 3 s.
TEST_F(Fader, FadeInOutTiming) {
    std::vector<double> a, b;
    // Loading has already run two frames, so callback times are measured from this point and not
    // from zero.
    const double start = run.now();
    ScreenFader::Instance->FadeInOut(
        2, 1, [&] { a.push_back(run.now() - start); }, [&] { b.push_back(run.now() - start); });
    run.frames(1);
    EXPECT_TRUE(image().enabled());
    EXPECT_LT(image().color.a, 0.1f);
    run.seconds(1.05);
    EXPECT_TRUE(image().enabled());  // stays on, dark, between the two halves
    EXPECT_FLOAT_EQ(image().color.a, 1);
    EXPECT_TRUE(a.empty());
    // The waits now add up to 2 s plus the first frame, just past the moment the first callback is
    // due.
    run.seconds(0.95);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NEAR(a[0], 2.0, 0.03);
    // About 2.5 s in, the clearing is half done, so alpha must lie strictly between the two ends.
    run.seconds(0.5);
    EXPECT_GT(image().color.a, 0.05f);
    EXPECT_LT(image().color.a, 0.95f);
    EXPECT_TRUE(b.empty());
    run.seconds(0.55);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0], 3.0, 0.03);
    EXPECT_FALSE(image().enabled());
    EXPECT_FLOAT_EQ(image().color.a, 0);
}

TEST_F(Fader, DeactivatingTheFaderAbandonsThePendingAction) {
    bool called = false;
    ScreenFader::Instance->FadeInOut(
        1, 0, [&] { called = true; }, nullptr);
    run.seconds(0.2);
    run.find("Canvas/Fade")->setActive(false);
    // Together the waits reach 1.2 s, beyond the 1 s asked for, so a fade that was still running
    // would have made its call by now.
    run.seconds(1);
    EXPECT_FALSE(called);
}

TEST_F(Fader, SingleFadesKeepOrDropTheOverlay) {
    int ends = 0;
    ScreenFader& fader = *ScreenFader::Instance;
    // The last argument decides whether the overlay is switched off at the end: false keeps it on
    // and dark here, true removes it after the fade out below.
    fader.FadeIn(
        0.5f, [&] { ++ends; }, false);
    run.seconds(0.6);
    EXPECT_TRUE(image().enabled());
    EXPECT_FLOAT_EQ(image().color.a, 1);
    fader.FadeOut(
        0.5f, [&] { ++ends; }, true);
    run.seconds(0.6);
    EXPECT_FALSE(image().enabled());
    EXPECT_FLOAT_EQ(image().color.a, 0);
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace sitecrew::testing
