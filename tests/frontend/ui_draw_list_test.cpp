// What the UI renderer draws, worked out without GL: rects in pixels, order, colours, fills and
// text layout.
#include "frontend/ui_draw_list.h"

#include <gtest/gtest.h>

#include "frontend/ui_fill.h"
#include "frontend/ui_text_layout.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_pointer.h"
#include "scene_fixture.h"
#include "ui_scene.h"

namespace {

using namespace sc::frontend::testing;
using sc::frontend::UiDrawItem;

// Items come in draw order, so the last one containing the point is the one seen on top. Returns
// null where nothing is drawn; the pointer is into the caller's vector.
const UiDrawItem* itemAt(const std::vector<UiDrawItem>& items, float x, float y) {
    const UiDrawItem* top = nullptr;
    for (const auto& i : items)
        if (i.rect.contains({x, y})) top = &i;
    return top;
}

// 1600 x 900 over the 800 x 450 reference gives a scale of 2, so the box at (10, 20) sized 100 x
// 50 lands at (20, 40) sized 200 x 100. The corner box hangs by its top-right pivot from (1600,
// 900), which puts its origin at (1600 - 200, 900 - 100).
TEST(UiDrawList, ScalerMapsReferenceLayoutOntoTheWindow) {
    sc::testing::TestRun run;
    run.app().application().setScreenSize(1600, 900);
    json scaler = {{"type", "CanvasScaler"},
                   {"uiScaleMode", "ScaleWithScreenSize"},
                   {"referenceResolution", {800, 450}}};
    json corner = {{"type", "RectTransform"},
                   {"anchorMin", {1, 1}},
                   {"anchorMax", {1, 1}},
                   {"pivot", {1, 1}},
                   {"sizeDelta", {100, 50}}};
    ASSERT_TRUE(run.loadScene(scene({canvas(
        "Canvas",
        {object("Box", {box(10, 20, 100, 50), image()}), object("TopRight", {corner, image()})},
        {scaler})})));
    const auto items = sc::frontend::collectUiDrawItems(run.engine());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].rect, (sc::Rect{20, 40, 200, 100}));  // twice the reference size
    EXPECT_EQ(items[1].rect, (sc::Rect{1400, 800, 200, 100}));
}

// Front comes first in the scene but has the higher sorting order, so the list runs B, C, A.
// Hierarchy order alone would put A at the bottom.
TEST(UiDrawList, OrderFollowsSortingOrderThenHierarchyLikeTheHitTest) {
    sc::testing::TestRun run;
    json front = {{"type", "Canvas"}, {"sortingOrder", 5}};
    ASSERT_TRUE(run.loadScene(scene({
        object("Front", {front}, {object("A", {box(0, 0, 100, 100), image("#FF0000")})}),
        canvas("Back", {object("B", {box(0, 0, 100, 100), image("#00FF00")}),
                        object("C", {box(50, 50, 100, 100), image("#0000FF")})}),
    })));
    const auto items = sc::frontend::collectUiDrawItems(run.engine());
    ASSERT_EQ(items.size(), 3u);
    // Drawn last is on top: A (order 5) over both; C over B (later sibling).
    EXPECT_EQ(items.back().color, sc::Color::red());
    EXPECT_EQ(items[0].color, sc::Color::green());
    auto& pointer = run.engine().module<sc::UiPointer>();
    // A and B both cover (10, 10), where A must win; at (120, 120) there is only C, which spans 50
    // to 150. The pointer's hit test has to agree with the drawn order, or a click would go to
    // something other than what is seen.
    for (sc::Vector2 p : {sc::Vector2{10, 10}, sc::Vector2{120, 120}}) {
        const UiDrawItem* drawnTop = itemAt(items, p.x, p.y);
        ASSERT_TRUE(drawnTop);
        EXPECT_EQ(pointer.hitTest(p)->color, drawnTop->color);
    }
}

// The three items are Play, Pic and Label. The image with zero alpha and the empty text give no
// item at all, so the indices below count only what is drawn.
TEST(UiDrawList, ButtonTintsGroupAlphaAndHiddenGraphics) {
    sc::testing::TestRun run;
    json btn = {{"type", "Button"}, {"pressedColor", "#808080FF"}, {"disabledColor", "#FFFFFF40"}};
    json group = {{"type", "CanvasGroup"}, {"alpha", 0.5}};
    ASSERT_TRUE(run.loadScene(scene({canvas(
        "Canvas",
        {object("Play", {box(0, 0, 100, 100), image("#FF8000"), btn}),
         object("Faded", {box(200, 0, 100, 100), group},
                {object("Pic", {box(0, 0, 100, 100), image("#FFFFFF")}),
                 object("Label", {box(0, 0, 100, 100), text("<color=#00FF00>go</color>", 20)})}),
         object("Invisible", {box(400, 0, 100, 100), image("#FFFFFF00")}),
         object("Empty", {box(400, 0, 100, 100), text("", 20)})})})));
    auto items = sc::frontend::collectUiDrawItems(run.engine());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NEAR(items[0].color.g, 128 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(items[0].color.a, 1);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    ASSERT_EQ(items[2].runs.size(), 1u);
    // The group's alpha fades a run that has its own colour tag too: green stays 1 while alpha
    // drops to 0.5.
    EXPECT_FLOAT_EQ(items[2].runs[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[2].runs[0].color.g, 1);

    auto& pointer = run.engine().module<sc::UiPointer>();
    // Left down on purpose: the list is collected again while the button is held. The tint
    // multiplies the image's colour, so red becomes 1 x 128/255 and green 128/255 x 128/255, about
    // 0.25.
    pointer.pointerDown({50, 50});
    items = sc::frontend::collectUiDrawItems(run.engine());
    EXPECT_NEAR(items[0].color.r, 128 / 255.0f, 1e-3f);
    EXPECT_NEAR(items[0].color.g, 128 / 255.0f * 128 / 255.0f, 1e-3f);
    pointer.pointerUp({50, 50});
    // Disabling swaps in the other tint, whose alpha 0x40 is 64/255, multiplied into the image's
    // alpha of 1.
    run.component<sc::Button>("Canvas/Play")->setInteractable(false);
    items = sc::frontend::collectUiDrawItems(run.engine());
    EXPECT_NEAR(items[0].color.a, 64 / 255.0f, 1e-3f);
}

// One row of the table below. What origin means depends on the method: 0 is the left edge for
// Horizontal, the bottom for Vertical and Radial360, and the bottom-left corner for Radial90.
struct FillCase {
    sc::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    sc::Vector2 inside, outside;  // unit-square points shown and not shown
};

class FillShape : public ::testing::TestWithParam<FillCase> {};

// A sweep past half a turn is not convex, so testing p against the outline's edges would reject
// points that are shown. Cutting the outline into triangles from its first point avoids that,
// provided that point sees all the others.
bool insideFan(const std::vector<sc::Vector2>& poly, sc::Vector2 p) {
    // The fan from poly[0]: p lies in one of its triangles.
    auto cross = [](sc::Vector2 a, sc::Vector2 b, sc::Vector2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // Written as i + 1 < size so that an empty polygon does not wrap around below zero; with fewer
    // than three points nothing is inside.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        const float d1 = cross(poly[0], poly[i], p), d2 = cross(poly[i], poly[i + 1], p),
                    d3 = cross(poly[i + 1], poly[0], p);
        // Mixed signs mean p is outside this triangle. Either winding is accepted, since clockwise
        // and counter-clockwise fills may list their points in opposite orders, and a point on an
        // edge counts as inside.
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST_P(FillShape, AreaIsTheAmountAndTheRightSideShows) {
    const auto& c = GetParam();
    const auto poly = sc::frontend::fillPolygon(c.method, c.origin, c.clockwise, c.amount);
    // For example, Radial90 at 0.3 sweeps 27 of its 90 degrees: a triangle of height 1 and base
    // tan 27 = 0.51, with area 0.255 rather than 0.3.
    const bool radial =
        c.method != sc::FillMethod::Horizontal && c.method != sc::FillMethod::Vertical;
    // A radial sweep's area is not its angle's share (the square's corners stick out), except
    // at the halves of Radial360 and Radial180; the axis fills are exact.
    if (!radial || c.amount == 0.5f) {
        EXPECT_NEAR(sc::frontend::polygonArea(poly), c.amount, 1e-4f);
    }
    // The area is the same for a fill from the wrong side or in the wrong direction; these two
    // points tell them apart.
    EXPECT_TRUE(insideFan(poly, c.inside));
    EXPECT_FALSE(insideFan(poly, c.outside));
}

using FM = sc::FillMethod;
// The Radial360 row with 0.9 starts at the right and goes clockwise, downwards first, for 324
// degrees. The missing 36 degrees lie just above the start, where (0.95, 0.55) is, about 6 degrees
// up. At 0.25 from the top the upper right quarter shows.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillShape,
    ::testing::Values(
        FillCase{FM::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        FillCase{FM::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        FillCase{FM::Vertical, 0, true, 0.25f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        FillCase{FM::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        // Radial360 from the bottom: clockwise sweeps through the left first.
        FillCase{FM::Radial360, 0, true, 0.5f, {0.1f, 0.5f}, {0.9f, 0.5f}},
        FillCase{FM::Radial360, 0, false, 0.5f, {0.9f, 0.5f}, {0.1f, 0.5f}},
        FillCase{FM::Radial360, 2, true, 0.25f, {0.8f, 0.9f}, {0.2f, 0.9f}},
        FillCase{FM::Radial360, 1, true, 0.9f, {0.9f, 0.2f}, {0.95f, 0.55f}},
        // Radial180 about the bottom edge's middle: clockwise starts on the left.
        FillCase{FM::Radial180, 0, true, 0.5f, {0.1f, 0.3f}, {0.9f, 0.3f}},
        FillCase{FM::Radial180, 0, false, 0.5f, {0.9f, 0.3f}, {0.1f, 0.3f}},
        // Radial90 about the bottom-left corner: clockwise starts along the left edge.
        FillCase{FM::Radial90, 0, true, 0.3f, {0.05f, 0.9f}, {0.9f, 0.05f}},
        // ... and about the top-right one, counter-clockwise starts along the top edge.
        FillCase{FM::Radial90, 2, false, 0.3f, {0.1f, 0.95f}, {0.95f, 0.1f}}));

// Zero must give no points rather than a flat polygon. At one the whole square shows for each
// method, whatever the origin and direction; 3 is passed even to the axis fills.
TEST(FillShapeEdges, NothingAtZeroEverythingAtOne) {
    for (auto m : {FM::Horizontal, FM::Vertical, FM::Radial90, FM::Radial180, FM::Radial360}) {
        EXPECT_TRUE(sc::frontend::fillPolygon(m, 0, true, 0).empty());
        EXPECT_NEAR(sc::frontend::polygonArea(sc::frontend::fillPolygon(m, 3, false, 1)), 1, 1e-5f);
    }
}

// Every character is half its pixel size wide.
float halfWidth(const sc::TextRun&, float size, std::string_view s) {
    // A made-up measure keeps the expected positions free of any font: at size 20 a character is
    // 10 px. It counts bytes, so the texts here are plain ASCII.
    return size * 0.5f * static_cast<float>(s.size());
}

// Builds runs from text and size pairs; the other fields keep their defaults, as the layout tests
// do not depend on them.
std::vector<sc::TextRun> runs(std::initializer_list<std::pair<const char*, int>> parts) {
    std::vector<sc::TextRun> out;
    for (auto [text, size] : parts) {
        sc::TextRun r;
        r.text = text;
        r.size = size;
        out.push_back(r);
    }
    return out;
}

TEST(TextLayout, WrapsAtSpacesAndAlignsTheBlock) {
    sc::frontend::TextLayoutInput in;
    in.width = 100;  // ten characters of size 20
    in.height = 200;
    in.alignment = sc::TextAlignment::MiddleCenter;
    const auto pieces = sc::frontend::layoutText(runs({{"hello big world", 20}}), in, halfWidth);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "hello");
    EXPECT_EQ(pieces[1].text, "big");
    EXPECT_EQ(pieces[2].text, "world");
    // "hello big" is 9 characters (90 px): one line, centred; "world" on the second.
    EXPECT_FLOAT_EQ(pieces[0].x, 5);
    // "hello " takes 60 px after the left margin of (100 - 90) / 2 = 5, so "big" starts at 65.
    // "world" is 50 px wide and starts at (100 - 50) / 2 = 25.
    EXPECT_FLOAT_EQ(pieces[1].x, 65);
    EXPECT_FLOAT_EQ(pieces[2].x, 25);
    const float line = sc::frontend::lineHeightFor(20);
    // y grows downwards here, and the block of two lines is centred in the height of 200.
    EXPECT_FLOAT_EQ(pieces[0].y, (200 - 2 * line) / 2);
    EXPECT_FLOAT_EQ(pieces[2].y, pieces[0].y + line);
}

TEST(TextLayout, ColouredPartsOfAWordStayTogetherAndNewlinesBreak) {
    sc::frontend::TextLayoutInput in;
    in.width = 60;
    in.height = 100;
    in.alignment = sc::TextAlignment::LowerRight;
    // This scales the font sizes but not the width and height: size 10 becomes 20 px, 10 px a
    // character, so the width of 60 holds six characters.
    in.pixelsPerUnit = 2;
    const auto pieces =
        sc::frontend::layoutText(runs({{"ab ", 10}, {"cd", 10}, {"ef\ngh", 10}}), in, halfWidth);
    // Sizes 20 px: "ab " fits (30), "cdef" (40) would pass 60 -> wraps as one word.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[1].text, "cd");
    EXPECT_EQ(pieces[2].text, "ef");
    EXPECT_FLOAT_EQ(pieces[1].y, pieces[2].y);
    // "cd" is 20 px wide and "ef" follows without a gap: the line runs from 20 to 60. A run
    // boundary is not a place to break.
    EXPECT_FLOAT_EQ(pieces[2].x, pieces[1].x + 20);
    EXPECT_FLOAT_EQ(pieces[2].x + 20, 60);  // right-aligned
    EXPECT_FLOAT_EQ(pieces[0].x, 60 - 20);  // "ab" without its trailing space
    EXPECT_GT(pieces[3].y, pieces[2].y);    // after the newline
    EXPECT_FLOAT_EQ(pieces[3].y + sc::frontend::lineHeightFor(20), 100);  // lower: block bottom
}

}  // namespace
