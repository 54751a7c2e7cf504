/*
 * Implements interpolation, projection, angles and comparison for the vector types. Lengths too
 * small to give a direction yield a zero vector in normalized and project.
 */
#include "platform/math/vector.h"

#include <algorithm>

#include "platform/math/mathf.h"

namespace sc {

namespace {
// Below this length a vector has no usable direction.
constexpr float kMinLength = 1e-5f;
}  // namespace

Vector2 Vector2::normalized() const {
    float m = magnitude();
    // A NaN length also fails this comparison and gives zero.
    return m > kMinLength ? *this / m : Vector2{};
}

Vector2 Vector2::lerp(Vector2 a, Vector2 b, float t) {
    t = mathf::clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > kMinLength ? *this / m : zero();
}

Vector3 Vector3::lerp(Vector3 a, Vector3 b, float t) {
    return lerpUnclamped(a, b, mathf::clamp01(t));
}

Vector3 Vector3::lerpUnclamped(Vector3 a, Vector3 b, float t) {
    // A t outside 0..1 extrapolates: t = 2 lands as far beyond b as b is from a.
    return a + (b - a) * t;
}

Vector3 Vector3::moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 to = target - current;
    float dist = to.magnitude();
    // Returning target itself makes arrival exact. The zero test matters for a negative maxDelta,
    // which would otherwise reach the division by dist.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + to / dist * maxDelta;
}

float Vector3::angle(Vector3 from, Vector3 to) {
    // atan2 of |cross| and dot stays accurate for tiny and near-opposite angles, where acos of the
    // dot product loses most of its digits.
    return std::atan2(cross(from, to).magnitude(), dot(from, to)) * mathf::kRad2Deg;
}

Vector3 Vector3::project(Vector3 v, Vector3 onNormal) {
    float len2 = onNormal.sqrMagnitude();
    // len2 is a squared length, so the limit is squared as well.
    if (len2 < kMinLength * kMinLength) return zero();
    // Dividing by len2 lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives a factor of 6
    // / 4 and the result (3, 0, 0).
    return onNormal * (dot(v, onNormal) / len2);
}

Vector3 Vector3::projectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - project(v, planeNormal);
}

Vector3 Vector3::min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

bool approximately(Vector3 a, Vector3 b, float eps) {
    // eps is absolute here, not scaled by magnitude as in mathf::approximately.
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
           std::fabs(a.z - b.z) <= eps;
}

}  // namespace sc
