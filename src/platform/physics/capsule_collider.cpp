/*
 * Turns a capsule's fields and its object's scale into a Bullet shape and into world-space
 * triangles, both through dimensionsOf, so the two agree for the same scale.
 */
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/shape_mesh.h"
#include "platform/scene/transform.h"

namespace sc {

namespace {

struct Dimensions {
    int axis;
    float radius;
    float halfLength;  // of the straight part
};

Dimensions dimensionsOf(const CapsuleCollider& c, Vector3 scale) {
    // A direction outside 0 to 2 falls back to y.
    const int axis = c.direction >= 0 && c.direction <= 2 ? c.direction.get() : 1;
    const float across =
        std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    const float r = std::max(std::fabs(c.radius) * across, 1e-3f);
    // Raised to at least both caps, so halfLength is never negative; a too short capsule becomes a
    // sphere. Radius 0.5, height 2 along y, scale (1, 3, 2): radius 1, height 6, halfLength 2.
    const float h = std::max(std::fabs(c.height * scale[axis]), 2 * r);
    return {axis, r, h * 0.5f - r};
}

}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vector3 scale) const {
    const Dimensions d = dimensionsOf(*this, scale);
    if (!std::isfinite(d.radius) || !std::isfinite(d.halfLength)) return nullptr;
    // Bullet's capsule height excludes the caps, hence twice halfLength.
    switch (d.axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(d.radius, 2 * d.halfLength);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(d.radius, 2 * d.halfLength);
        default:
            return std::make_unique<btCapsuleShape>(d.radius, 2 * d.halfLength);
    }
}

Collider::ShapeKey CapsuleCollider::shapeKey() const {
    return ShapeKey{{radius, height, static_cast<float>(direction)}};
}

void CapsuleCollider::appendTriangles(std::vector<Vector3>& vertices,
                                      std::vector<int>& indices) const {
    const Transform& t = transform();
    const Dimensions d = dimensionsOf(*this, t.lossyScale());
    // The dimensions are already scaled, so only position and rotation are passed on.
    detail::appendRound(vertices, indices, t.transformPoint(center), t.rotation(), d.radius,
                        d.halfLength, d.axis);
}

}  // namespace sc
