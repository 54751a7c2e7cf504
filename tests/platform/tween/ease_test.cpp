/*
 * Checks the easing curves by calling evaluate directly, with no engine or scene. One test sweeps
 * the enum for end points and clamping, the other compares single points inside the curves with
 * known values.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndLandsOnOne) {
    // The sweep casts integers to Ease, so it needs contiguous enum values from Linear to
    // InOutBounce; a curve placed outside that range would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        // Compared exactly, because a tween must end on its target and not merely near it.
        EXPECT_EQ(evaluate(static_cast<Ease>(e), 0), 0);
        EXPECT_EQ(evaluate(static_cast<Ease>(e), 1), 1);
        EXPECT_EQ(evaluate(static_cast<Ease>(e), -3), 0) << "clamped";
        EXPECT_EQ(evaluate(static_cast<Ease>(e), 7), 1) << "clamped";
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Reference values of the usual easing formulas.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f}, {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.9f, 0.988125f},  {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    // InOutQuad at 0.75, for example, is 1 - (2 * 0.25)^2 / 2 = 0.875. InBack dips below 0 and
    // OutBack passes 1, so only the input is clamped, not the result.
    for (const Case& c : cases)
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

}  // namespace
}  // namespace sc
