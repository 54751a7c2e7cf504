/*
 * Checks which object a point on the screen hits, and how canvas groups fade what is inside them.
 * Small scenes of overlapping images are loaded, and the pointer module's hit test is asked for
 * the name at chosen points. Between them the tests cover the order of canvases, the order of
 * siblings and children, and the settings that let a point fall through to what lies below. Hits
 * are read straight after a change with no frame in between, so the hit test has to use the state
 * of that moment.
 */
#include "platform/ui/ui_pointer.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "scene_fixture.h"
#include "ui_test_scene.h"

namespace {

using namespace sc::testing::ui;

// Turns the result into a name, with a word for no hit, so that a failure prints what was hit and
// the tests needn't check for null.
std::string hitName(sc::testing::TestRun& run, sc::Vector2 point) {
    auto hit = run.engine().module<sc::UiPointer>().hitTest(point);
    return hit ? hit->object().name() : "nothing";
}

struct SortingCase {
    int first, second;  // sorting orders of the canvas earlier and later in the hierarchy
    const char* top;
};

class CanvasSorting : public ::testing::TestWithParam<SortingCase> {};

// A covers 0 to 100 and B covers 50 to 150 on both axes, so (75, 75) is in both and the sorting
// decides, while (25, 25) is in A whatever the order.
TEST_P(CanvasSorting, HigherSortingOrderIsOnTopThenLaterInHierarchy) {
    const auto& c = GetParam();
    sc::testing::TestRun run;
    ASSERT_TRUE(run.loadScene(scene({
        canvas("First", {object("A", {box(0, 0, 100, 100), image()})}, c.first),
        canvas("Second", {object("B", {box(50, 50, 100, 100), image()})}, c.second),
    })));
    EXPECT_EQ(hitName(run, {75, 75}), c.top);
    EXPECT_EQ(hitName(run, {25, 25}), "A");  // only A is there
    EXPECT_EQ(hitName(run, {500, 500}), "nothing");
}

// Equal orders fall back to the hierarchy, so the later canvas wins. The last pair shows that
// negative orders compare as signed numbers: -1 is above -2.
INSTANTIATE_TEST_SUITE_P(Orders, CanvasSorting,
                         ::testing::Values(SortingCase{0, 0, "B"}, SortingCase{1, 0, "A"},
                                           SortingCase{0, 1, "B"}, SortingCase{-1, -2, "A"}));

// At (5, 5) three images overlap: A, B and B's child. Moving B to index 0 takes its child along,
// so A then covers both and is hit at both points.
TEST(HitTest, LaterSiblingIsOnTopAndMovingItChangesThat) {
    sc::testing::TestRun run;
    ASSERT_TRUE(run.loadScene(
        scene({canvas("Canvas", {object("A", {box(0, 0, 100, 100), image()}),
                                 object("B", {box(0, 0, 100, 100), image()},
                                        {object("Child", {box(0, 0, 10, 10), image()})})})})));
    EXPECT_EQ(hitName(run, {50, 50}), "B");
    EXPECT_EQ(hitName(run, {5, 5}), "Child");  // children draw over their parent
    run.find("Canvas/B")->transform().setSiblingIndex(0);
    EXPECT_EQ(hitName(run, {50, 50}), "A");
    EXPECT_EQ(hitName(run, {5, 5}), "A");
}

// A named change that should make the top image let the pointer through. The test applies it to an
// image that was hit a moment before.
struct PassCase {
    const char* name;
    std::function<void(sc::Image&)> change;
};

class TopDoesNotTakeThePointer : public ::testing::TestWithParam<PassCase> {};

TEST_P(TopDoesNotTakeThePointer, TheImageBeneathIsHit) {
    sc::testing::TestRun run;
    ASSERT_TRUE(
        run.loadScene(scene({canvas("Canvas", {object("Below", {box(0, 0, 100, 100), image()}),
                                               object("Top", {box(0, 0, 100, 100), image()})})})));
    // Without this check a scene in which Top was never hit would pass whatever the change did.
    ASSERT_EQ(hitName(run, {50, 50}), "Top");
    GetParam().change(*run.component<sc::Image>("Canvas/Top"));
    EXPECT_EQ(hitName(run, {50, 50}), "Below");
}

// Each case is one reason on its own, starting from a fresh scene. The threshold case works
// because alpha goes up to 1 and can't reach 1.5.
INSTANTIATE_TEST_SUITE_P(
    Reasons, TopDoesNotTakeThePointer,
    ::testing::Values(PassCase{"NotARaycastTarget", [](sc::Image& i) { i.raycastTarget = false; }},
                      PassCase{"Disabled", [](sc::Image& i) { i.setEnabled(false); }},
                      PassCase{"Inactive", [](sc::Image& i) { i.object().setActive(false); }},
                      PassCase{"AlphaThresholdAboveOne",
                               [](sc::Image& i) { i.alphaHitTestMinimumThreshold = 1.5f; }},
                      PassCase{"GroupLetsThrough",
                               [](sc::Image& i) {
                                   // The group is added to the image's own object, so it has to
                                   // apply to that object and not just to its children.
                                   i.object().addComponent<sc::CanvasGroup>().blocksRaycasts =
                                       false;
                               }},
                      PassCase{"CanvasDisabled",
                               [](sc::Image& i) {
                                   // Its own canvas, nested with its own order, switched off.
                                   auto& c = i.object().addComponent<sc::Canvas>();
                                   c.overrideSorting = true;
                                   c.setEnabled(false);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Alphas multiply from the picture outwards: 0.8 x 0.5 x 0.5 = 0.2. Once Inner ignores its
// parents, Outer's factor drops out and 0.8 x 0.5 = 0.4 is left.
TEST(CanvasGroup, AlphaMultipliesDownUntilAGroupIgnoresItsParents) {
    sc::testing::TestRun run;
    json outer = {{"type", "CanvasGroup"}, {"alpha", 0.5}};
    json inner = {{"type", "CanvasGroup"}, {"alpha", 0.5}};
    json img = {{"type", "Image"}, {"color", "#FFFFFFCC"}};  // alpha 0.8
    ASSERT_TRUE(run.loadScene(scene({canvas(
        "Canvas",
        {object("Outer", {stretch(), outer},
                {object("Inner", {stretch(), inner}, {object("Pic", {stretch(), img})})})})})));
    auto* pic = run.component<sc::Image>("Canvas/Outer/Inner/Pic");
    EXPECT_NEAR(pic->shownAlpha(), 0.2f, 1e-3f);
    run.component<sc::CanvasGroup>("Canvas/Outer/Inner")->ignoreParentGroups = true;
    EXPECT_NEAR(pic->shownAlpha(), 0.4f, 1e-3f);
    // The value stays at 0.4 but comes from another group. Inner's alpha and its ignore flag both
    // stop counting, so Outer's 0.5 applies again. If the flag still worked, the result would be
    // 0.8.
    run.component<sc::CanvasGroup>("Canvas/Outer/Inner")->setEnabled(false);
    EXPECT_NEAR(pic->shownAlpha(), 0.4f, 1e-3f);  // a disabled group does nothing
}

}  // namespace
