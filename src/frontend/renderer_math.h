#pragma once
// 4x4 matrices for the renderer, column-major as OpenGL reads them. World space is the scene's
// (left-handed, y up, +z forward); view matrices map it to OpenGL's eye space (looking down -z),
// so the projections below are the usual OpenGL ones.
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace sc {
class Transform;
}

namespace sc::frontend {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vector3 p);
    static Mat4 scale(Vector3 s);
    static Mat4 rotation(Quaternion q);
    static Mat4 trs(Vector3 p, Quaternion q, Vector3 s);
    // A camera at `eye` turned by `rotation` (its +z is where it looks): world -> eye space.
    static Mat4 view(Vector3 eye, Quaternion rotation);
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    static Mat4 orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);

    Mat4 operator*(const Mat4& o) const;
    Vector3 transformPoint(Vector3 p) const;  // with the perspective divide
    // Determinant of the upper 3x3: negative when the matrix mirrors (winding flips).
    float determinant3() const;
    // General inverse; identity for a singular matrix.
    Mat4 inverse() const;
};

// The object's local-to-world matrix, composed up its parents (exact with non-uniform scales).
Mat4 worldMatrix(const Transform& t);

}  // namespace sc::frontend
