#pragma once
// Scalar helpers in degrees where angles are concerned.
#include <algorithm>
#include <cmath>

namespace sc::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline float clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps an angle to [0, 360).
float repeatDegrees(float deg);
// Signed shortest difference from a to b in degrees, in (-180, 180].
float deltaAngle(float a, float b);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
// Repeats t into [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);
// Eases from `from` to `to` with zero slope at both ends; t clamped to 0..1.
float smoothStep(float from, float to, float t);
// Within eps, scaled up for magnitudes above 1.
bool approximately(float a, float b, float eps = 1e-5f);

}  // namespace sc::mathf
