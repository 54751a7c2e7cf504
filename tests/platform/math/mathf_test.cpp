/*
 * Checks angle wrapping, angle interpolation and the repeating and easing helpers against values
 * worked out by hand.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

namespace sc::mathf {
namespace {

TEST(Mathf, RepeatDegreesWrapsIntoHalfOpenRange) {
    struct Case {
        float in, out;
    };
    // The range is 0 up to but not including 360. For example, -720.5 plus three turns of 360
    // gives 359.5.
    for (Case c : {Case{0, 0}, Case{-0.0f, 0}, Case{360, 0}, Case{720, 0}, Case{370, 10},
                   Case{-90, 270}, Case{-720.5f, 359.5f},
                   // 360 - 1e-6 rounds to 360 in float; it must still land inside the range.
                   Case{-1e-6f, 0}}) {
        float r = repeatDegrees(c.in);
        EXPECT_FLOAT_EQ(r, c.out) << c.in;
        // -0 compares equal to 0, so only the sign bit shows whether a negative zero slipped
        // through.
        EXPECT_FALSE(std::signbit(r)) << c.in;
        EXPECT_LT(r, 360.0f) << c.in;
    }
}

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float a, b, d;
    };
    // Results lie above -180 and up to 180, so a half turn reads +180 in either direction, while 0
    // to 181 is shorter the other way at -179.
    for (Case c : {Case{10, 350, -20}, Case{350, 10, 20}, Case{0, 180, 180}, Case{180, 0, 180},
                   Case{0, -180, 180}, Case{0, 540, 180}, Case{0, 181, -179}, Case{-720, 30, 30}})
        EXPECT_FLOAT_EQ(deltaAngle(c.a, c.b), c.d) << c.a << " -> " << c.b;
}

TEST(Mathf, AngleInterpolationCrossesZero) {
    // Halfway from 350 to 10 is 0. Going through deltaAngle also accepts a result just below 360.
    EXPECT_NEAR(deltaAngle(0, lerpAngle(350, 10, 0.5f)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 5), 355);
    // The gap is only 20 degrees, so a step of 50 stops at the target.
    EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 50), 10);
}

TEST(Mathf, RepeatPingPongSmoothStep) {
    EXPECT_FLOAT_EQ(repeat(-0.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(repeat(5, 0), 0);  // no division by zero
    // With length 2 the value climbs to 2, is back at 0 for 4, then climbs again, so 3 and 5 both
    // give 1.
    EXPECT_FLOAT_EQ(pingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(pingPong(4, 2), 0);
    EXPECT_FLOAT_EQ(pingPong(5, 2), 1);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times 10 is 1.5625.
    EXPECT_FLOAT_EQ(smoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(smoothStep(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(smoothStep(0, 10, 2), 10);
    EXPECT_TRUE(approximately(1e6f, 1e6f + 1));  // relative for big values
    EXPECT_FALSE(approximately(0, 1e-4f));
}

}  // namespace
}  // namespace sc::mathf
