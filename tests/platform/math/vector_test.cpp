/*
 * Pins the vector maths where a plain formula loses accuracy or divides by zero: near-parallel and
 * opposite angles, zero or tiny lengths, and steps past the target; results fixed by a guard or
 * clamp are compared exactly.
 */
#include "platform/math/vector.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

TEST(Vector3Math, AngleIsAccurateAtTheExtremes) {
    EXPECT_NEAR(Vector3::angle({1, 0, 0}, {0, 3, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::angle({1, 0, 0}, {-2, 0, 0}), 180.0f, 1e-4f);
    // 1e-4 rad: acos of the dot product rounds this to 0 in float.
    EXPECT_NEAR(Vector3::angle({1, 0, 0}, {1, 1e-4f, 0}), 0.0057296f, 1e-5f);
    EXPECT_EQ(Vector3::angle({0, 0, 0}, {1, 0, 0}), 0.0f);
}

TEST(Vector3Math, NormalizeAndProjectGuardZeroVectors) {
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
    EXPECT_TRUE(approximately(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector3::project({1, 2, 3}, Vector3::zero()), Vector3::zero());
    // The dot product 10 over the squared length 25 gives 0.4, and 0.4 of (0, 5, 0) is y = 2, so
    // the axis need not be a unit vector.
    EXPECT_TRUE(approximately(Vector3::project({1, 2, 3}, {0, 5, 0}), {0, 2, 0}));
    EXPECT_TRUE(approximately(Vector3::projectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
}

TEST(Vector3Math, MoveTowardsAndLerpStopAtTarget) {
    Vector3 a{0, 0, 0}, b{3, 4, 0};
    // b is 5 away, so a step of 1 covers a fifth of (3, 4).
    EXPECT_TRUE(approximately(Vector3::moveTowards(a, b, 1), {0.6f, 0.8f, 0}));
    EXPECT_EQ(Vector3::moveTowards(a, b, 10), b);
    EXPECT_EQ(Vector3::lerp(a, b, 2), b);
    EXPECT_TRUE(approximately(Vector3::lerpUnclamped(a, b, 2), {6, 8, 0}));
    EXPECT_EQ(Vector2::lerp({0, 0}, {2, 2}, -1), Vector2(0, 0));
}

}  // namespace
}  // namespace sc
