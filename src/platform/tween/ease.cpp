/*
 * Turns linear progress into eased progress with one closed formula per curve and no state.
 * evaluate() settles both ends before it picks a formula, so the formulas need only be right
 * strictly between 0 and 1. The power curves share three helpers that take the exponent, and the
 * bounce curves are all plain, mirrored or halved forms of outBounce().
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace sc {

namespace {

// Sets how far the back curves swing past their ends: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}
float in(float t, int n) {
    return power(t, n);
}
float out(float t, int n) {
    return 1 - power(1 - t, n);
}
// Two half-size curves that meet at 0.5. With n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t =
// 0.75 gives 1 - 0.125 / 2 = 0.9375.
float inOut(float t, int n) {
    return t < 0.5f ? power(2.0f, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2;
}

// Four arcs of one parabola, each shifted so that neighbours meet at 1: at t = 1 / d1 the first
// gives 1 and the second 0.25 + 0.75.
float outBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

}  // namespace

float evaluate(Ease ease, float t) {
    // The ends are exact for every curve: a finished tween lands on its target.
    if (!(t > 0)) return 0;
    // NaN fails t > 0, so the line above has already turned it into 0.
    if (t >= 1) return 1;
    using mathf::kPi;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return in(t, 2);
        case Ease::OutQuad:
            return out(t, 2);
        case Ease::InOutQuad:
            return inOut(t, 2);
        case Ease::InCubic:
            return in(t, 3);
        case Ease::OutCubic:
            return out(t, 3);
        case Ease::InOutCubic:
            return inOut(t, 3);
        case Ease::InQuart:
            return in(t, 4);
        case Ease::OutQuart:
            return out(t, 4);
        case Ease::InOutQuart:
            return inOut(t, 4);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            // Tends to 2^-10, about 0.001, as t nears 0; the early return supplies the exact 0.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2 * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            const float v = u - 2;
            return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            // At t = 0.5 the sine is -1, so both halves give 0.5 and join without a jump.
            const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                            : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

}  // namespace sc
