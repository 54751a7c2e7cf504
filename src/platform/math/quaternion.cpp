#include "platform/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace sc {

namespace {

// Dot products closer to 1 than this are treated as the same rotation by slerp, which then falls
// back to nlerp: sin(theta) is too small to divide by reliably.
constexpr float kSlerpLinearThreshold = 0.9995f;

Quaternion scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion added(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Reads an angle back in [0, 360), snapping values a hair under 360 (left by rounding of a
// slightly negative result) to 0 so saved scenes show 0 rather than 359.9999.
float readBackDegrees(double rad) {
    double deg = rad * (180.0 / 3.14159265358979323846);
    deg -= 360.0 * std::floor(deg / 360.0);
    if (deg >= 360.0 - 1e-4) deg = 0.0;
    return static_cast<float>(deg) + 0.0f;
}

// Rotation from an orthonormal basis given as the images of x, y and z.
Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Branch on the largest diagonal term so the square root argument never gets near zero.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    return angleAxis(yDeg, Vector3::up()) * angleAxis(xDeg, Vector3::right()) *
           angleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::angleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    float half = deg * mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::cross(up, f).normalized();
    // Up parallel to forward (or zero) leaves roll undefined: take the smallest turn from +z.
    if (r == Vector3::zero()) return fromToRotation(Vector3::forward(), f);
    Vector3 u = Vector3::cross(f, r);
    return fromBasis(r, u, f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = Vector3::dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: any axis perpendicular to `from` works for the half turn.
        Vector3 axis = Vector3::cross(a, Vector3::right());
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(a, Vector3::up());
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
    Vector3 c = Vector3::cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    return slerpUnclamped(a, b, mathf::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.normalized();
    b = b.normalized();
    float d = dot(a, b);
    if (d < 0.0f) {  // q and -q are the same rotation; go the short way
        b = scaled(b, -1.0f);
        d = -d;
    }
    if (d > kSlerpLinearThreshold) return added(scaled(a, 1.0f - t), scaled(b, t)).normalized();
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return added(scaled(a, wa), scaled(b, wb)).normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
    t = mathf::clamp01(t);
    if (dot(a, b) < 0.0f) b = scaled(b, -1.0f);
    return added(scaled(a, 1.0f - t), scaled(b, t)).normalized();
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float total = angle(from, to);
    if (total == 0.0f) return to;
    return slerpUnclamped(from, to, std::clamp(maxDegrees / total, 0.0f, 1.0f));
}

Quaternion Quaternion::inverse(Quaternion q) {
    float n2 = dot(q, q);
    if (n2 <= 0.0f) return identity();
    return {-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2};
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    // The angle of the relative rotation, via atan2 so nearly equal rotations stay accurate.
    Quaternion r = inverse(a.normalized()) * b.normalized();
    float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(v, std::fabs(r.w)) * mathf::kRad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
    // With half angles, q = qy * qx * qz gives
    //   w + x = (cx + sx) cos(ay - az),  y - z = (cx + sx) sin(ay - az)
    //   w - x = (cx - sx) cos(ay + az),  y + z = (cx - sx) sin(ay + az)
    // Reading x in [-90, 90] makes both factors non-negative. Each pair only matters in
    // proportion to its factor, so this stays accurate right up to gimbal lock.
    Quaternion q = normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    double plus = std::hypot(qy - qz, qw + qx);   // cx + sx
    double minus = std::hypot(qy + qz, qw - qx);  // cx - sx
    double ex = 2.0 * std::atan2(plus - minus, plus + minus);
    double diff = std::atan2(qy - qz, qw + qx);  // (y - z) / 2
    double sum = std::atan2(qy + qz, qw - qx);   // (y + z) / 2
    // At gimbal lock only one of y + z and y - z is defined; put it all into y and keep z at 0.
    constexpr double kLocked = 1e-6;
    if (minus < kLocked) sum = diff;  // x = +90
    if (plus < kLocked) diff = sum;   // x = -90
    return {readBackDegrees(ex), readBackDegrees(sum + diff), readBackDegrees(sum - diff)};
}

Quaternion Quaternion::normalized() const {
    float n = std::sqrt(dot(*this, *this));
    if (n < 1e-12f) return identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v + 2w(u x v) + 2u x (u x v), the expanded form of q v q*.
    Vector3 u{x, y, z};
    Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * w + Vector3::cross(u, t);
}

bool approximately(Quaternion a, Quaternion b, float eps) {
    auto near = [eps](Quaternion p, Quaternion q) {
        return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps &&
               std::fabs(p.z - q.z) <= eps && std::fabs(p.w - q.w) <= eps;
    };
    return near(a, b) || near(a, scaled(b, -1.0f));
}

}  // namespace sc
