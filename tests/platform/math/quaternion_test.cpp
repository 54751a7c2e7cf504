/*
 * Pins down the rotation convention and checks Euler read-back, interpolation, angles, look
 * rotations and the smallest turn between two directions. Expected values come from hand-written
 * matrix columns, from products of single-axis turns and from round trips. Two tables of cases
 * feed the parameterised read-back and look-rotation tests, and the degenerate look inputs have a
 * test of their own.
 */
#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/mathf.h"

namespace sc {
namespace {

// Tolerance for comparing rotated vectors, where float errors from several products add up.
constexpr float kTol = 1e-4f;

// Rotation convention: left-handed, y up, z forward; Euler applies z, then x, then y.

TEST(QuaternionConvention, SingleAxisTurnsMatchTheEngineAxes) {
    EXPECT_TRUE(
        approximately(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right(), kTol));
    // A positive turn about x tips forward down, and a positive turn about z lifts right up. These
    // signs fix the handedness that the other tests build on.
    EXPECT_TRUE(
        approximately(Quaternion::euler(90, 0, 0) * Vector3::forward(), Vector3::down(), kTol));
    EXPECT_TRUE(approximately(Quaternion::euler(0, 0, 90) * Vector3::right(), Vector3::up(), kTol));
    EXPECT_TRUE(approximately(Quaternion::angleAxis(90, Vector3::up()) * Vector3::forward(),
                              Vector3::right(), kTol));
}

TEST(QuaternionConvention, EulerAppliesZThenXThenY) {
    // Three different angles, none a multiple of 90, so a wrong order or a swapped axis cannot
    // give the same result by chance.
    const float x = 30, y = 40, z = 50;
    Quaternion q = Quaternion::euler(x, y, z);
    Quaternion ry = Quaternion::angleAxis(y, Vector3::up());
    Quaternion rx = Quaternion::angleAxis(x, Vector3::right());
    Quaternion rz = Quaternion::angleAxis(z, Vector3::forward());
    Vector3 v{0.3f, -0.7f, 0.2f};
    EXPECT_TRUE(approximately(q * v, ry * (rx * (rz * v)), kTol));
    // The order is checked twice: by turning a vector step by step, and by comparing the product
    // itself. The rightmost factor acts first, so z stands last.
    EXPECT_TRUE(approximately(q, ry * rx * rz));
    // Another order really is a different rotation, so the checks above can tell them apart.
    EXPECT_FALSE(approximately(q, rz * rx * ry));

    // Columns of R = Ry * Rx * Rz written out by hand.
    float sx = std::sin(x * mathf::kDeg2Rad), cx = std::cos(x * mathf::kDeg2Rad);
    float sy = std::sin(y * mathf::kDeg2Rad), cy = std::cos(y * mathf::kDeg2Rad);
    float sz = std::sin(z * mathf::kDeg2Rad), cz = std::cos(z * mathf::kDeg2Rad);
    // Turning about z leaves forward where it is, so this column holds no sz or cz. The column for
    // right below brings z in.
    EXPECT_TRUE(approximately(q * Vector3::forward(), {sy * cx, -sx, cy * cx}, kTol));
    EXPECT_TRUE(approximately(q * Vector3::right(),
                              {cy * cz + sy * sx * sz, cx * sz, -sy * cz + cy * sx * sz}, kTol));
}

TEST(QuaternionConvention, ProductAppliesRightOperandFirst) {
    Quaternion a = Quaternion::euler(10, 70, -20);
    // The axis (1, 2, 3) is not of unit length, so angleAxis has to normalise it for the product
    // to stay a pure rotation.
    Quaternion b = Quaternion::angleAxis(35, {1, 2, 3});
    Vector3 v{1, 2, -0.5f};
    EXPECT_TRUE(approximately((a * b) * v, a * (b * v), kTol));
}

struct EulerCase {
    Vector3 in;
    Vector3 expected;  // what eulerAngles() should read back
};
// GoogleTest finds this through the argument's namespace, so it must stay beside EulerCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << "(" << c.in.x << "," << c.in.y << "," << c.in.z << ")";
}

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

// Two things are needed: the angles must be the expected ones, and building a rotation from them
// must give the input rotation again. The second check alone would accept any equivalent set of
// angles.
TEST_P(EulerReadBack, ReadsBackInRangeAndSameRotation) {
    const EulerCase& c = GetParam();
    Quaternion q = Quaternion::euler(c.in);
    Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f) << "axis " << i;
        EXPECT_LT(e[i], 360.0f) << "axis " << i;
        // A negative zero passes the comparison with 0 above, so the sign is checked separately.
        EXPECT_FALSE(std::signbit(e[i])) << "axis " << i;
        // Compared as angles, not numbers, so a reading just under 360 still matches an expected
        // 0.
        EXPECT_NEAR(mathf::deltaAngle(e[i], c.expected[i]), 0.0f, 1e-2f)
            << "axis " << i << " read " << e[i];
    }
    EXPECT_TRUE(approximately(Quaternion::euler(e), q));
}

// Some rows worked out: -400 plus two turns is 320, and x = 120 becomes 180 - 120 = 60 with y and
// z turned by 180. At x = 90, y - z is 30 - 40 = -10, read as 350; at x = -90, y + z is 70.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerReadBack,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{-0.0f, -0.0f, -0.0f}, {0, 0, 0}},
                      EulerCase{{360, 360, 360}, {0, 0, 0}}, EulerCase{{370, 0, 0}, {10, 0, 0}},
                      EulerCase{{10, -90, 0}, {10, 270, 0}}, EulerCase{{0, 0, -90}, {0, 0, 270}},
                      EulerCase{{30, 370, -400}, {30, 10, 320}},
                      EulerCase{{-30, 200, 10}, {330, 200, 10}},
                      EulerCase{{45, 135, 225}, {45, 135, 225}},
                      // x past 90 reads back as the equivalent with x in [-90, 90].
                      EulerCase{{120, 0, 0}, {60, 180, 180}},
                      // Gimbal lock: only y - z (x = 90) or y + z (x = -90) matters; z reads 0.
                      EulerCase{{90, 30, 40}, {90, 350, 0}}, EulerCase{{-90, 30, 40}, {270, 70, 0}},
                      EulerCase{{-90, 0, 0}, {270, 0, 0}}, EulerCase{{450, 10, 0}, {90, 10, 0}},
                      // Just off the lock the angles still come back individually.
                      EulerCase{{89.9f, 30, 40}, {89.9f, 30, 40}},
                      EulerCase{{-89.9f, 30, 40}, {270.1f, 30, 40}}));

TEST(QuaternionEuler, RoundTripsOverAGrid) {
    // 25 * 9 * 9 = 2025 rotations. Steps of 15 land on x = -90 and 90 exactly, so gimbal lock is
    // part of the grid.
    for (float x = -180; x <= 180; x += 15)
        for (float y = -180; y <= 180; y += 45)
            for (float z = -180; z <= 180; z += 45) {
                Quaternion q = Quaternion::euler(x, y, z);
                Vector3 e = q.eulerAngles();
                // ASSERT stops at the first bad rotation, so a broken formula does not print
                // thousands of failures.
                ASSERT_TRUE(approximately(Quaternion::euler(e), q))
                    << x << " " << y << " " << z << " read " << e.x << " " << e.y << " " << e.z;
                for (int i = 0; i < 3; ++i)
                    ASSERT_TRUE(e[i] >= 0.0f && e[i] < 360.0f);
            }
}

TEST(QuaternionInterpolation, SlerpTakesTheShortArcAtConstantSpeed) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::angleAxis(90, Vector3::up());
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};  // same rotation, opposite hemisphere
    // Without flipping the sign of one end, the path to negB would run 270 degrees the other way,
    // and its middle would be 135 degrees in the wrong direction instead of 45.
    EXPECT_TRUE(
        approximately(Quaternion::slerp(a, negB, 0.5f), Quaternion::angleAxis(45, Vector3::up())));
    // At the midpoint lerp agrees with slerp by symmetry, so the same 45 degrees is expected from
    // both.
    EXPECT_TRUE(
        approximately(Quaternion::lerp(a, negB, 0.5f), Quaternion::angleAxis(45, Vector3::up())));

    // At a wide angle nlerp would run ahead in the middle; slerp must not.
    Quaternion wide = Quaternion::angleAxis(170, Vector3::up());
    // A quarter of 170 is 42.5 degrees, which holds only if the turning speed is constant.
    EXPECT_NEAR(Quaternion::angle(a, Quaternion::slerp(a, wide, 0.25f)), 42.5f, 1e-2f);
    // t is held to 0 to 1 in both functions, so 2 stops at the end and -1 stays at the start.
    EXPECT_TRUE(approximately(Quaternion::slerp(a, wide, 2.0f), wide));
    EXPECT_TRUE(approximately(Quaternion::lerp(a, wide, -1.0f), a));
    // Equal ends have an angle of 0 between them, where the plain slerp formula would divide by a
    // sine of 0.
    EXPECT_TRUE(approximately(Quaternion::slerp(b, b, 0.3f), b));
}

TEST(QuaternionInterpolation, RotateTowardsStepsWithoutOvershoot) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::angleAxis(90, {0, 1, 1});
    EXPECT_NEAR(Quaternion::angle(from, Quaternion::rotateTowards(from, to, 30)), 30.0f, 1e-2f);
    // The ends are 90 degrees apart, so a step of 200 lands on the target. A negative step below
    // stays put and does not turn away from it.
    EXPECT_TRUE(approximately(Quaternion::rotateTowards(from, to, 200), to));
    EXPECT_TRUE(approximately(Quaternion::rotateTowards(from, to, -5), from));
}

TEST(QuaternionMeasure, InverseAndAngle) {
    Quaternion q = Quaternion::euler(20, -130, 75);
    Vector3 v{4, -1, 2};
    EXPECT_TRUE(approximately(q * Quaternion::inverse(q), Quaternion::identity()));
    // The tolerance is ten times wider because v is longer than a unit vector and passes through
    // two rotations, which scales up the float error.
    EXPECT_TRUE(approximately(Quaternion::inverse(q) * (q * v), v, kTol * 10));

    Vector3 axis = Vector3{1, -2, 0.5f};
    // Turns about one shared axis differ by the plain difference of their angles, 100 - 30 = 70.
    EXPECT_NEAR(
        Quaternion::angle(Quaternion::angleAxis(30, axis), Quaternion::angleAxis(100, axis)), 70.0f,
        1e-3f);
    // A quaternion and its negative are the same rotation, so the angle between them is 0, not
    // 360.
    EXPECT_NEAR(Quaternion::angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
    // 300 degrees one way is 60 the other way, and the shorter turn is the one reported.
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::angleAxis(300, axis)), 60.0f,
                1e-3f);
    // Tiny angles must not collapse to 0 (acos of a dot product near 1 would).
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::angleAxis(0.05f, axis)),
                0.05f, 1e-3f);
}

// forward may have any length, and up is only a hint: it need not be at right angles to forward,
// but must not be parallel to it in this table.
struct LookCase {
    Vector3 forward, up;
};
// Only forward is printed. Two cases share (0, 0, 1) and differ in up, so tell those apart by the
// index in the test name.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << "(" << c.forward.x << "," << c.forward.y << "," << c.forward.z << ")";
}

class LookRotation : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotation, ForwardAlongTargetAndUpTowardsHint) {
    const LookCase& c = GetParam();
    Quaternion q = Quaternion::lookRotation(c.forward, c.up);
    Vector3 f = c.forward.normalized();
    EXPECT_TRUE(approximately(q * Vector3::forward(), f, kTol));
    Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::dot(up, f), 0.0f, kTol);
    // The up hint projected off forward is where the rotated up must point.
    Vector3 wanted = Vector3::projectOnPlane(c.up, f).normalized();
    EXPECT_TRUE(approximately(up, wanted, kTol));
    // Up cross forward gives right in this convention, as (0, 1, 0) x (0, 0, 1) = (1, 0, 0). This
    // fixes the third axis, so a mirrored frame cannot pass.
    EXPECT_TRUE(approximately(q * Vector3::right(), Vector3::cross(up, f), kTol));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookRotation,
    ::testing::Values(LookCase{{0, 0, 1}, {0, 1, 0}}, LookCase{{1, 0, 0}, {0, 1, 0}},
                      LookCase{{0, 0, -3}, {0, 1, 0}}, LookCase{{1, 1, 0}, {0, 1, 0}},
                      LookCase{{0.2f, -0.5f, -1}, {0, 1, 0}}, LookCase{{0, 0, 1}, {1, 0, 0}},
                      LookCase{{2, 0, 1}, {0.3f, 1, -0.2f}}));

TEST(LookRotationEdge, MatchesEulerAndHandlesDegenerateInput) {
    // Leaving out the hint must act like world up, since the result has to match a pure turn about
    // y. A zero forward has no direction and gives no turn at all.
    EXPECT_TRUE(approximately(Quaternion::lookRotation({1, 0, 0}), Quaternion::euler(0, 90, 0)));
    EXPECT_TRUE(approximately(Quaternion::lookRotation({0, 0, -1}), Quaternion::euler(0, 180, 0)));
    EXPECT_TRUE(approximately(Quaternion::lookRotation({0, 0, 0}), Quaternion::identity()));
    // Forward parallel to up: roll is undefined but forward must still be honoured.
    for (Vector3 f : {Vector3::up(), Vector3::down()})
        EXPECT_TRUE(approximately(Quaternion::lookRotation(f) * Vector3::forward(), f, kTol));
}

// Opposite directions have a zero cross product and so give no axis; one at right angles must be
// picked, and the turn is still 180 degrees. Parallel inputs of different length, like (0, 1, 0)
// and (0, 5, 0), need no turn.
TEST(FromToRotation, SmallestTurnIncludingOppositeAndParallel) {
    struct Case {
        Vector3 from, to;
    };
    for (Case c :
         {Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, 2}, {0, 0, -1}}, Case{{1, 0, 0}, {-1, 0, 0}},
          Case{{0, 1, 0}, {0, 5, 0}}, Case{{1, 2, 3}, {-2, 0.5f, 1}}}) {
        Quaternion q = Quaternion::fromToRotation(c.from, c.to);
        EXPECT_TRUE(approximately(q * c.from.normalized(), c.to.normalized(), kTol));
        // Many rotations take from onto to, with extra roll about the target. Matching the angle
        // between the vectors leaves only the smallest one.
        EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), Vector3::angle(c.from, c.to),
                    1e-2f);
    }
    EXPECT_TRUE(
        approximately(Quaternion::fromToRotation({0, 0, 0}, {1, 0, 0}), Quaternion::identity()));
}

}  // namespace
}  // namespace sc
