/*
 * Defines small float vectors that are passed and returned by value. Simple arithmetic is inline,
 * while operations that need clamping or length checks are defined out of line. Compound operators
 * reuse the plain ones, so each component formula is written once.
 */
#pragma once
// Plain value vectors of floats. Left-handed, y up, z forward: the convention of the scene files.
#include <cmath>

namespace sc {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Does not check for zero, so the caller must: normalized tests the length before it divides.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly; a vector holding NaN is not even equal to itself.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared limit: a length of 5 corresponds to 25.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Gives zero when the length is 1e-5 or less, so the result is not always of unit length.
    Vector2 normalized() const;
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 lerp(Vector2 a, Vector2 b, float t);  // t clamped to 0..1
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;
    // Index 0 is x, 1 is y and every other value gives z. The reference allows writing to the
    // component.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;  // zero for a (near) zero vector

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Positive when the vectors point broadly the same way, zero when perpendicular, negative when
    // opposed.
    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments flips the sign. right x up gives (0, 0, 1), which
    // is forward; lookRotation relies on the matching up x forward = right.
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies component by component: (1, 2, 3) and (2, 0, 1) give (2, 0, 3).
    static constexpr Vector3 scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 lerp(Vector3 a, Vector3 b, float t);  // t clamped to 0..1
    static Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t);
    // For a non-negative maxDelta it moves at most that far and never passes target: from (0, 0,
    // 0) to (10, 0, 0) with 3 gives (3, 0, 0).
    static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);
    static float angle(Vector3 from, Vector3 to);  // degrees, 0..180
    // The part of v along onNormal, which need not be of unit length.
    static Vector3 project(Vector3 v, Vector3 onNormal);
    // What remains of v without its part along planeNormal: (1, 2, 3) with up gives (1, 0, 3). A
    // near-zero normal returns v unchanged.
    static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal);
    // Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1,
    // 3, 0).
    static Vector3 min(Vector3 a, Vector3 b);
    static Vector3 max(Vector3 a, Vector3 b);
};

// Lets the scalar stand on the left, as in 2 * v, with the same result as v * 2.
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

// Storage and exact equality only; unlike the smaller vectors it has no arithmetic.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

// Approximate equality for tests and guards: every component within eps.
bool approximately(Vector3 a, Vector3 b, float eps = 1e-4f);

}  // namespace sc
