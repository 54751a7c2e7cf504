/*
 * Ties a collider's enabled life to its registration in the physics world, and derives its bounds
 * from the triangles its subclass supplies.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <limits>

#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace sc {

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}

Collider::~Collider() {
    // The world may be destroyed first, hence the weak lock; the registered flag skips a collider
    // that has already left it.
    if (auto world = state_->world.lock(); world && state_->registered)
        world->impl_->removeCollider(*this);
}

void Collider::onEnable() {
    engine().module<PhysicsWorld>().impl_->addCollider(*this);
}

void Collider::onDisable() {
    if (auto world = state_->world.lock()) world->impl_->removeCollider(*this);
}

Handle<RigidBody> Collider::attachedBody() const {
    return state_->body ? state_->body->handle<RigidBody>() : Handle<RigidBody>();
}

ColliderBounds Collider::bounds() const {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    appendTriangles(vertices, indices);
    if (vertices.empty()) {
        const Vector3 p = transform().transformPoint(center);
        return {p, p};
    }
    // Starts from a real vertex, since a zero box would stretch the bounds to the world origin.
    ColliderBounds b{vertices.front(), vertices.front()};
    for (const Vector3& v : vertices) {
        b.min = Vector3::min(b.min, v);
        b.max = Vector3::max(b.max, v);
    }
    return b;
}

}  // namespace sc
