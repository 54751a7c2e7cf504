#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/shape_mesh.h"
#include "platform/scene/transform.h"

namespace sc {

namespace {
constexpr float kThinnest = 1e-3f;  // half extent; a flat box still needs some thickness
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vector3 scale) const {
    btVector3 half(std::fabs(size->x * scale.x) * 0.5f, std::fabs(size->y * scale.y) * 0.5f,
                   std::fabs(size->z * scale.z) * 0.5f);
    if (!std::isfinite(half.x()) || !std::isfinite(half.y()) || !std::isfinite(half.z()))
        return nullptr;
    half.setMax(btVector3(kThinnest, kThinnest, kThinnest));
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet keeps its margin inside the box; a small box needs a smaller one.
    box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.5)));
    return box;
}

Collider::ShapeKey BoxCollider::shapeKey() const {
    return ShapeKey{{size->x, size->y, size->z}};
}

void BoxCollider::appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const Transform& t = transform();
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        Vector3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        vertices.push_back(t.transformPoint(center.get() + Vector3::scale(size.get(), corner)));
    }
    const Vector3 inside = t.transformPoint(center);
    // Each face as two triangles of corner numbers (bit 0: +x, bit 1: +y, bit 2: +z).
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        detail::addOutward(vertices, indices, base + f[0], base + f[1], base + f[2], inside);
        detail::addOutward(vertices, indices, base + f[0], base + f[2], base + f[3], inside);
    }
}

}  // namespace sc
