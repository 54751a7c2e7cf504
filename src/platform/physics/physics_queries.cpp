// The world's queries: ray casts and sphere overlaps.
#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_receiver.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace sc {

using detail::fromBt;
using detail::ObjectLink;
using detail::toBt;

namespace {
// Longer rays, infinite ones included, are cut to this length, so the end point and the distances
// worked out from it stay finite.
constexpr float kMaxRayDistance = 1e5f;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) {
    // cast needs a unit direction, since it turns Bullet's hit fraction into a distance along it.
    // The caller may pass a direction of another length, but a zero one hits nothing. The negated
    // test below also turns away a NaN distance.
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return std::nullopt;
    auto hit = impl_->cast(origin, dir, maxDistance, layerMask, hitTriggers);
    if (!hit) return std::nullopt;
    return RaycastHit{hit->collider->handle<Collider>(), hit->point, hit->normal, hit->distance};
}

std::vector<Handle<Collider>> PhysicsWorld::overlapSphere(Vector3 center, float radius,
                                                          std::uint32_t layerMask,
                                                          bool hitTriggers) {
    std::vector<Handle<Collider>> out;
    if (!(radius > 0)) return out;
    // Colliders registered or marked since the last step get their Bullet objects first, so the
    // query can find them.
    impl_->flushStructure();
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest only borrows it for the call, so shape
    // and probe can live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        std::uint32_t mask;
        bool triggers;
        std::vector<Collider*> found;
        bool accept(const detail::Part& p) const {
            // Bit test for the layer: a mask of 4 accepts layer 2 alone, as 4 >> 2 is 1.
            return ((mask >> p.layer) & 1u) && (triggers || !p.trigger);
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* link =
                detail::linkOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!link) return false;
            // One compound can hold parts on different layers, so a body passes here and its parts
            // are tested one by one in addSingleResult.
            return link->kind == ObjectLink::Kind::Body || accept(link->part);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int index0, const btCollisionObjectWrapper* w1, int,
                                 int index1) override {
            // Bullet may also report points where a gap is left between the shapes; a positive
            // distance is not an overlap.
            if (cp.getDistance() > 0) return 0;
            // The pair may come in either order, and the child index must be taken from the same
            // side as the other object.
            bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObject* other =
                firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
            auto* link = detail::linkOf(other);
            if (!link) return 0;
            const detail::Part* p = link->partAt(firstIsProbe ? index1 : index0);
            // One collider can give several contact points but is listed once.
            if (p && accept(*p) &&
                std::find(found.begin(), found.end(), p->collider) == found.end())
                found.push_back(p->collider);
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    impl_->world.contactTest(&probe, cb);
    out.reserve(cb.found.size());
    for (Collider* c : cb.found)
        out.push_back(c->handle<Collider>());
    return out;
}

std::optional<PhysicsWorld::Impl::RayResult> PhysicsWorld::Impl::cast(
    Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
    const RigidBody* ignoreBody, const SceneObject* ignoreObject) {
    flushStructure();
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction * maxDistance);

    struct Callback : btCollisionWorld::RayResultCallback {
        std::uint32_t mask;
        bool triggers;
        const RigidBody* ignoreBody;
        const SceneObject* ignoreObject;
        Collider* hit = nullptr;
        btVector3 normal;
        bool accept(const detail::Part& p) const {
            return ((mask >> p.layer) & 1u) && (triggers || !p.trigger) &&
                   !(ignoreBody && p.body == ignoreBody) &&
                   !(ignoreObject && &p.collider->object() == ignoreObject);
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* link =
                detail::linkOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!link) return false;
            // Skips the whole compound early. Triggers moving with the ignored body are separate
            // objects and are turned away in accept, through their part's body.
            if (link->kind == ObjectLink::Kind::Body)
                return !(ignoreBody && link->body == ignoreBody);
            return accept(link->part);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldNormal) override {
            auto* link = detail::linkOf(r.m_collisionObject);
            // For a compound Bullet puts the child number in m_triangleIndex. A lone shape may
            // come without shape info, and its link ignores the index.
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const detail::Part* p = link ? link->partAt(index) : nullptr;
            // Returning the old fraction leaves the ray at its length, so a rejected part does not
            // hide what lies behind it.
            if (!p || !accept(*p)) return m_closestHitFraction;
            // Shortens the ray to this hit, so Bullet goes on to report only nearer ones and the
            // last one kept is the closest.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = p->collider;
            normal = worldNormal
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.ignoreBody = ignoreBody;
    cb.ignoreObject = ignoreObject;
    world.rayTest(from, to, cb);
    if (!cb.hit) return std::nullopt;
    RayResult out;
    out.collider = cb.hit;
    // The fraction is of the clamped length: 0.25 of a 20 unit ray is 5 units.
    out.distance = cb.m_closestHitFraction * maxDistance;
    out.point = origin + direction * out.distance;
    Vector3 n = fromBt(cb.normal).normalized();
    // Turned to face the ray's start, whichever side of the surface was struck.
    if (Vector3::dot(n, direction) > 0) n = -n;
    out.normal = n;
    return out;
}

}  // namespace sc
