#pragma once
// Unit quaternions for rotations. Euler angles are degrees; a rotation made from Euler (x, y, z)
// turns about z first, then x, then y: R = Ry * Rx * Rz. Euler angles read back lie in [0, 360).
#include "platform/math/vector.h"

namespace sc {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    static Quaternion euler(Vector3 deg) { return euler(deg.x, deg.y, deg.z); }
    static Quaternion angleAxis(float deg, Vector3 axis);
    // Rotation whose forward (+z) points along `forward` and whose up is as close to `up` as
    // possible. A zero forward gives identity.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion fromToRotation(Vector3 from, Vector3 to);
    // Spherical interpolation along the shortest arc; t clamped to 0..1.
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shortest arc; t clamped to 0..1.
    static Quaternion lerp(Quaternion a, Quaternion b, float t);
    // Turns at most maxDegrees from `from` towards `to`, never past it (negative acts as 0).
    static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static Quaternion inverse(Quaternion q);
    static float dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations, 0..180.
    static float angle(Quaternion a, Quaternion b);

    // Euler angles in degrees, each in [0, 360); euler(q.eulerAngles()) gives back q (or -q).
    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    Quaternion operator*(Quaternion o) const;  // apply o first, then *this
    Vector3 operator*(Vector3 v) const;        // rotate v
};

bool approximately(Quaternion a, Quaternion b, float eps = 1e-4f);  // same rotation (q or -q)

}  // namespace sc
