/*
 * Checks where nested rects land on the screen, by building small canvas scenes as JSON, loading
 * them and reading screenRect() back. A table of layout cases goes through one parameterised test,
 * which nests each chain of rects under a canvas with a scaler and measures the innermost one at
 * two scaler settings. Expected values are screen pixels, while the rects in the table are in
 * canvas units, so a number in one must be multiplied by the canvas scale before it is compared
 * with the other. A separate test without a scaler covers a change of screen size and a rect that
 * has no canvas above it.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scene_fixture.h"
#include "ui_test_scene.h"

namespace {

using namespace sc::testing::ui;
using sc::Rect;

// A screen twice as wide as the reference: matching width scales by 2, matching height by 1.
sc::testing::TestRun::Options wideScreen() {
    sc::DeviceProfile device;
    device.screenWidth = 1600;
    device.screenHeight = 600;
    sc::testing::TestRun::Options options;
    options.device = device;
    return options;
}

// One row of the table. The fields are filled by position, so a row has to write the scale even
// when it is 1, because the two expected rects come after it.
struct RectCase {
    const char* name;
    std::vector<json> chain;  // RectTransforms from the canvas down; the last one is measured
    float scale = 1;          // the last object's local scale
    Rect atMatchWidth, atMatchHeight;
};

class RectCases : public ::testing::TestWithParam<RectCase> {};

// Runs the same chain at match 0 and match 1. The screen is 1600x600 and the reference 800x600, so
// the two settings give scales of 1600/800 = 2 and 600/600 = 1, and a mix-up of width and height
// shows as a wrong factor.
TEST_P(RectCases, ScreenRectUnderScaler) {
    const RectCase& c = GetParam();
    for (float match : {0.0f, 1.0f}) {
        SCOPED_TRACE("match " + std::to_string(match));
        json node;
        // Builds from the innermost object outwards, since a node's JSON needs its children ready.
        // With two rects, N1 is made first without children, then N0 is made around it. The test
        // and decrement in one expression let an unsigned index stop after 0.
        for (std::size_t i = c.chain.size(); i-- > 0;) {
            json children = node.is_null() ? json::array() : json::array({node});
            node = object("N" + std::to_string(i), {c.chain[i]}, children);
            // The first pass of the loop makes the measured object, so the scale goes on that one
            // alone and its parents keep theirs.
            if (i + 1 == c.chain.size()) node["transform"] = {{"scale", {c.scale, c.scale, 1}}};
        }
        json scaler = {{"type", "CanvasScaler"},
                       {"uiScaleMode", "ScaleWithScreenSize"},
                       {"referenceResolution", {800, 600}},
                       {"matchWidthOrHeight", match}};
        // A new run for each match value, so that nothing from the first scene can affect the
        // second measurement.
        sc::testing::TestRun run(wideScreen());
        ASSERT_TRUE(run.loadScene(scene({canvas("Canvas", {node}, 0, {scaler})})));
        std::string path = "Canvas";
        // Follows the names given above from the outside in: a chain of two is found at
        // Canvas/N0/N1.
        for (std::size_t i = 0; i < c.chain.size(); ++i)
            path += "/N" + std::to_string(i);
        auto* rt = run.component<sc::RectTransform>(path);
        ASSERT_NE(rt, nullptr);
        auto rect = rt->screenRect();
        // The rect is optional, and the lines below dereference it, so the test has to stop here
        // when there is none.
        ASSERT_TRUE(rect.has_value());
        const Rect want = match == 0 ? c.atMatchWidth : c.atMatchHeight;
        EXPECT_FLOAT_EQ(rect->x, want.x);
        EXPECT_FLOAT_EQ(rect->y, want.y);
        EXPECT_FLOAT_EQ(rect->width, want.width);
        EXPECT_FLOAT_EQ(rect->height, want.height);
    }
}

// Spells out all five layout values, so the expected numbers don't lean on defaults. The size is
// added to the span between the anchors: in StretchWithMargin at match 0 the span is 800x300, -20
// leaves 780x280, the centred pivot puts it at (10, 10), and the scale of 2 gives {20, 20, 1560,
// 560}. In TopRightPivot the pivot sits at (795, 295), so the corner is at (755, 255) and on
// screen at (1510, 510).
json rt(json anchorMin, json anchorMax, json pivot, json pos, json size) {
    return {{"type", "RectTransform"}, {"anchorMin", anchorMin},  {"anchorMax", anchorMax},
            {"pivot", pivot},          {"anchoredPosition", pos}, {"sizeDelta", size}};
}

// Canvas units: 800x300 at match 0 (scale 2), 1600x600 at match 1 (scale 1).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectCases,
    ::testing::Values(RectCase{"Centred",
                               {rt({.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {100, 50})},
                               1,
                               {700, 250, 200, 100},
                               {750, 275, 100, 50}},
                      RectCase{"BottomLeftOffset",
                               {rt({0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50})},
                               1,
                               {20, 40, 200, 100},
                               {10, 20, 100, 50}},
                      RectCase{"StretchWithMargin",
                               {rt({0, 0}, {1, 1}, {.5, .5}, {0, 0}, {-20, -20})},
                               1,
                               {20, 20, 1560, 560},
                               {10, 10, 1580, 580}},
                      RectCase{"TopRightPivot",
                               {rt({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40})},
                               1,
                               {1510, 510, 80, 80},
                               {1555, 555, 40, 40}},
                      RectCase{"InsideABottomStrip",
                               {rt({0, 0}, {1, 0}, {.5, 0}, {0, 0}, {0, 100}),
                                rt({1, .5}, {1, .5}, {1, .5}, {0, 0}, {50, 20})},
                               1,
                               {1500, 80, 100, 40},
                               {1550, 40, 50, 20}},
                      RectCase{"ScaledAboutItsPivot",
                               {rt({.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {100, 50})},
                               2,
                               {600, 200, 400, 200},
                               {700, 250, 200, 100}},
                      RectCase{"PlainObjectBetweenTakesItsParentsRect",
                               {rt({0, 0}, {.5, 1}, {0, 0}, {0, 0}, {0, 0}),
                                {{"type", "ClickLog"}},
                                rt({1, 0}, {1, 0}, {1, 0}, {0, 0}, {10, 10})},
                               1,
                               {780, 0, 20, 20},
                               {790, 0, 10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no scaler one canvas unit is one pixel, so the stretched image has to equal the screen. No
// frame runs between the resize and the second reading: the rect must already be right when it is
// asked for.
TEST(RectTransform, FollowsTheScreenSizeAndNeedsACanvas) {
    sc::testing::TestRun run(wideScreen());
    ASSERT_TRUE(run.loadScene(scene({canvas("Canvas", {object("Full", {stretch(), image()})}),
                                     object("Loose", {box(0, 0, 10, 10), image()})})));
    auto* full = run.component<sc::Image>("Canvas/Full");
    EXPECT_EQ(full->screenRect(), (Rect{0, 0, 1600, 600}));
    run.app().application().setScreenSize(1024, 768);
    EXPECT_EQ(full->screenRect(), (Rect{0, 0, 1024, 768}));

    // Not under a canvas: not on the screen at all.
    EXPECT_FALSE(run.component<sc::RectTransform>("Loose")->screenRect().has_value());
    // The image still exists and can be asked for its canvas; the answer is a null pointer that
    // callers have to expect.
    EXPECT_EQ(run.component<sc::Image>("Loose")->canvas(), nullptr);
}

}  // namespace
