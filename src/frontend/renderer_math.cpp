/*
 * Builds and combines the 4x4 matrices that place objects, cameras and the shadow box. Points are
 * column vectors multiplied from the right, so in a product the right-hand matrix acts first, and
 * translation sits in column 3. The builders fill in only the elements that differ from the
 * identity they start from. Projections follow OpenGL's clip space, with depth from -1 to 1, and
 * expect the eye space that view() produces, looking along -z.
 */
#include "frontend/renderer_math.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/transform.h"

namespace sc::frontend {

Mat4 Mat4::translation(Vector3 p) {
    Mat4 r;
    r.at(0, 3) = p.x;
    r.at(1, 3) = p.y;
    r.at(2, 3) = p.z;
    return r;
}

Mat4 Mat4::scale(Vector3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

// Expects a unit quaternion; another length would add scaling. A quarter turn about y (y = w =
// 0.7071) gives at(0, 2) = 1 and at(2, 0) = -1, turning +z into +x and +x into -z.
Mat4 Mat4::rotation(Quaternion q) {
    Mat4 r;
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - z * w);
    r.at(0, 2) = 2 * (x * z + y * w);
    r.at(1, 0) = 2 * (x * y + z * w);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - x * w);
    r.at(2, 0) = 2 * (x * z - y * w);
    r.at(2, 1) = 2 * (y * z + x * w);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

// Equals translation * rotation * scale without the two products: scaling on the right multiplies
// each rotation column by one factor, so the scale acts along the object's own axes.
Mat4 Mat4::trs(Vector3 p, Quaternion q, Vector3 s) {
    Mat4 r = rotation(q);
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = p.x;
    r.at(1, 3) = p.y;
    r.at(2, 3) = p.z;
    return r;
}

Mat4 Mat4::view(Vector3 eye, Quaternion rotation) {
    // Inverse of the camera's pose (transpose of the rotation), then z flipped: the scene's
    // cameras look along +z, OpenGL's eye space looks along -z.
    const Mat4 r = Mat4::rotation(rotation);
    Mat4 v;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            v.at(row, col) = r.at(col, row) * (row == 2 ? -1.0f : 1.0f);
    // Moves the eye to the origin, using the rotation rows just written, so it has to follow them.
    // With no rotation and the eye at z = -10, the world origin lands at z = -10 in eye space, ten
    // units ahead.
    for (int row = 0; row < 3; ++row)
        v.at(row, 3) = -(v.at(row, 0) * eye.x + v.at(row, 1) * eye.y + v.at(row, 2) * eye.z);
    return v;
}

// Clip w becomes -z of eye space, so the later division shrinks distant things; the near plane
// maps to depth -1 and the far plane to 1. At 90 degrees t is 1. Needs n != f, a nonzero aspect
// and an angle strictly between 0 and 180.
Mat4 Mat4::perspective(float fovYDegrees, float aspect, float n, float f) {
    const float t = 1.0f / std::tan(fovYDegrees * 0.5f * mathf::kDeg2Rad);
    Mat4 r;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    r.at(2, 2) = (f + n) / (n - f);
    r.at(2, 3) = 2 * f * n / (n - f);
    r.at(3, 2) = -1;
    // Clears the identity's 1, which would otherwise be added to w.
    r.at(3, 3) = 0;
    return r;
}

// Takes half extents and leaves w at 1. The near distance may be negative: the shadow box passes
// -120 and 120, which gives a depth scale of -2 / 240 and no offset.
Mat4 Mat4::orthographic(float halfWidth, float halfHeight, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 1 / halfWidth;
    r.at(1, 1) = 1 / halfHeight;
    r.at(2, 2) = -2 / (f - n);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

// Sums into a separate result, so either operand may also be the target of the assignment.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

Vector3 Mat4::transformPoint(Vector3 p) const {
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    // Affine matrices have w = 1 and pass unchanged. A w close to zero is replaced by a tiny
    // positive one to avoid dividing by zero, so the result is then very large.
    const float w = std::fabs(out[3]) < 1e-12f ? 1e-12f : out[3];
    return {out[0] / w, out[1] / w, out[2] / w};
}

// Covers only the upper 3x3 part, so translation has no effect. The sign tells whether the matrix
// mirrors; FrameBuilder uses it to pick the winding.
float Mat4::determinant3() const {
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion (the layout-independent form: inv = adj / det).
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the first column of cofactors, expanding along the first row of the input.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A matrix that is nearly singular yields a default-constructed one instead of huge values. A
    // uniform scale of 1e-6 has determinant 1e-18 and is still inverted; 1e-7 gives 1e-21 and is
    // not.
    if (std::fabs(det) < 1e-20f) return {};
    Mat4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

// Climbs from the object to its root, putting each parent on the left so that it acts after
// everything below it. A child at x = 1 under a parent at x = 5 with scale 2 ends up at x = 7.
// Multiplying full matrices also keeps the shear that a rotated child gets from an unevenly scaled
// parent, which a single position, rotation and scale could not hold.
Mat4 worldMatrix(const Transform& t) {
    Mat4 m = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    for (const Transform* p = t.parent(); p; p = p->parent())
        m = Mat4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

}  // namespace sc::frontend
