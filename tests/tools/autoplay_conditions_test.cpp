// The "angle" condition: a joint held until it reaches a pose, compared round the circle.
#include "tools/autoplay_conditions.h"

#include <gtest/gtest.h>

#include "platform/math/quaternion.h"
#include "platform/scene/scene_object.h"
#include "scene_fixture.h"

namespace {

// The arm stands at 359 with a tolerance of 3, so the gap is taken the short way round: to 1 and
// to 357 it is 2, both reached, while to 10 it is 11 and to 180 it is 179. Plain subtraction would
// give 358 for a target of 1.
TEST(AutoplayConditions, AnAngleIsReachedWithinItsToleranceAcrossTheWrap) {
    sc::testing::TestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Base", "children": [
        {"name": "Arm", "transform": {"rotation": [0, 359, 0]}}]}]})"));
    sc::AutoplayCondition c;
    c.kind = sc::AutoplayCondition::Kind::Angle;
    c.name = "Base/Arm";
    c.axis = 1;
    c.within = 3;
    struct Case {
        double to;
        bool holds;
    };
    for (const Case& k :
         {Case{1, true}, Case{357, true}, Case{0, true}, Case{10, false}, Case{180, false}}) {
        // atMost carries the compared angle in all three tests, Near included.
        c.atMost = k.to;
        EXPECT_EQ(sc::conditionHolds(c, run.engine(), false), k.holds) << k.to;
    }
    c.angleTest = sc::AutoplayCondition::AngleTest::AtMost;  // 359 reads as -1
    c.atMost = 0;
    EXPECT_TRUE(sc::conditionHolds(c, run.engine(), false));
    // Read as -1, the arm is above -5, so at most -5 fails and at least -5 holds; at least 0 then
    // fails again.
    c.atMost = -5;
    EXPECT_FALSE(sc::conditionHolds(c, run.engine(), false));
    c.angleTest = sc::AutoplayCondition::AngleTest::AtLeast;
    EXPECT_TRUE(sc::conditionHolds(c, run.engine(), false));
    c.atMost = 0;
    EXPECT_FALSE(sc::conditionHolds(c, run.engine(), false));
    c.angleTest = sc::AutoplayCondition::AngleTest::Near;
    c.axis = 0;  // x is 0 here
    c.atMost = 359;
    EXPECT_TRUE(sc::conditionHolds(c, run.engine(), false));
    // A path that finds no object makes the condition false.
    c.name = "Base/Missing";
    EXPECT_FALSE(sc::conditionHolds(c, run.engine(), false));
}

}  // namespace
