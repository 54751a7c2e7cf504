/*
 * Gives a sphere collider its Bullet shape and its triangles, both sized by the largest absolute
 * axis scale, so the sphere stays round under uneven scaling.
 */
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/shape_mesh.h"
#include "platform/scene/transform.h"

namespace sc {

namespace {
float largest(Vector3 s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vector3 scale) const {
    // Radius -0.5 with scale (1, -2, 3) gives 1.5.
    const float r = std::fabs(radius) * largest(scale);
    // A non-finite size yields no shape; a tiny or zero one is raised to 0.001.
    if (!std::isfinite(r)) return nullptr;
    return std::make_unique<btSphereShape>(std::max(r, 1e-3f));
}

Collider::ShapeKey SphereCollider::shapeKey() const {
    // Neither scale nor center is part of the key.
    return ShapeKey{{radius}};
}

void SphereCollider::appendTriangles(std::vector<Vector3>& vertices,
                                     std::vector<int>& indices) const {
    const Transform& t = transform();
    detail::appendRound(vertices, indices, t.transformPoint(center), t.rotation(),
                        std::fabs(radius) * largest(t.lossyScale()), 0, 1);
}

}  // namespace sc
