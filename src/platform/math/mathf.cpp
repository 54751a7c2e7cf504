#include "platform/math/mathf.h"

namespace sc::mathf {

float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (e.g. a tiny negative t); the range is half-open.
    if (r >= length || r < 0.0f) r = 0.0f;
    return r + 0.0f;  // turns -0 into +0
}

float repeatDegrees(float deg) {
    return repeat(deg, 360.0f);
}

float deltaAngle(float a, float b) {
    float d = repeatDegrees(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float delta = deltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

float pingPong(float t, float length) {
    float r = repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

bool approximately(float a, float b, float eps) {
    // Absolute near zero, relative for large magnitudes where float spacing exceeds eps.
    float scale = std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= eps * scale;
}

}  // namespace sc::mathf
