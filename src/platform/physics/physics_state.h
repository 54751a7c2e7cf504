#pragma once
// What the physics world keeps inside its components (internal to the physics module).
//
// The world's lists hold raw pointers to registered components. That is safe because a
// component always leaves the world (onDisable, or its destructor at the latest) before it is
// freed, and the world clears these pointers when it goes first.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/collider.h"
#include "platform/physics/receiver_cache.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/transform.h"

namespace sc {
class PhysicsWorld;
}

namespace sc::detail {

// Collision filter groups: our own, so that kinematic bodies and static triggers meet (Bullet's
// default puts kinematic and static objects in one group that skips itself).
enum FilterGroup : int {
    kStaticSolid = 1 << 0,
    kStaticTrigger = 1 << 1,
    kDynamicBody = 1 << 2,
    kKinematicBody = 1 << 3,
    kBodyTrigger = 1 << 4,  // a trigger moving with a rigid body
};
inline constexpr int kEveryGroup =
    kStaticSolid | kStaticTrigger | kDynamicBody | kKinematicBody | kBodyTrigger;
inline constexpr int maskOf(int group) {
    switch (group) {
        case kStaticSolid:
            return kDynamicBody | kBodyTrigger;
        case kStaticTrigger:
            return kDynamicBody | kKinematicBody | kBodyTrigger;
        case kKinematicBody:
            return kDynamicBody | kStaticTrigger | kBodyTrigger;
        default:
            return kEveryGroup;
    }
}

// What the contact scan and the queries need of one collider, kept beside the Bullet object's
// link so that a scan reads one place per object.
struct Part {
    Collider* collider = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    int layer = 0;
    bool trigger = false;
    const RigidBody* body = nullptr;  // for the queries' "skip this body"; never dereferenced
};

// Where a Bullet collision object's user pointer leads.
struct ObjectLink {
    enum class Kind : std::uint8_t { Body, Collider };
    Kind kind = Kind::Collider;
    RigidBody* body = nullptr;    // Kind::Body: the body; Kind::Collider: its body or null
    int layer = 0;                // the layer the broad phase filters this object on
    Part part;                    // Kind::Collider: the collider; Kind::Body: its first part
    const Part* parts = nullptr;  // Kind::Body: every solid part, in compound child order
    int partCount = 0;

    // The collider behind a contact or ray hit on child shape `index`; null when none.
    const Part* partAt(int index) const {
        if (kind == Kind::Collider) return &part;
        if (index == 0 && partCount > 0) return &part;
        return index > 0 && index < partCount ? parts + index : nullptr;
    }
};

inline ObjectLink* linkOf(const btCollisionObject* o) {
    return static_cast<ObjectLink*>(o->getUserPointer());
}

struct ColliderState {
    enum class Mode : std::uint8_t { Detached, Static, BodyChild, BodyTrigger };

    // What the Bullet side was built from, read by every step's check: kept in one cache line.
    bool dirty = true;  // to be (re)built at the next structure sync
    Mode mode = Mode::Detached;
    bool trigger = false;
    bool awakeStatic = false;  // a static object kept awake for a step after it moved
    int layer = 0;
    std::uint64_t chain = 0;  // transforms up to the root (static) or to the body (attached)
    Vector3 center;
    RigidBody* body = nullptr;  // the body it moves with (cleared by the body when it leaves)
    Collider::ShapeKey key;

    Vector3 scale;
    bool registered = false;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    int listIndex = -1;
    int childIndex = -1;  // BodyChild: index in the body's compound shape
    std::weak_ptr<PhysicsWorld> world;
    btTransform offset = btTransform::getIdentity();  // relative to the body's pose
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and BodyTrigger
    ObjectLink link;
    ReceiverCache receivers;
};

struct BodyState {
    // Fields as last applied, and what every step's check reads: kept together.
    float mass = 0, drag = -1, angularDrag = -1, dampingStep = 0;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
    int layer = 0;
    bool useGravity = true, kinematic = false;
    bool propsDirty = true;  // mass, inertia, flags, filter
    bool moving = true;      // active at the last write-back
    bool registered = false;
    bool inBullet = false;
    std::uint64_t chain = 0;        // transforms up to the root, as after the last sync/write-back
    btRigidBody* bullet = nullptr;  // == body.get()
    // Velocities going into the step: a collision reports how the bodies met, not how the
    // solver left them.
    btVector3 linearBefore{0, 0, 0}, angularBefore{0, 0, 0};

    Vector3 scale = Vector3::one();
    int listIndex = -1;
    std::weak_ptr<PhysicsWorld> world;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectLink link;
    std::vector<Collider*> children;  // solid colliders, in compound order
    std::vector<Part> parts;          // the same, as the link hands them to the scan
    std::vector<Collider*> triggers;  // triggers moving with it
    ReceiverCache receivers;
};

// A mix of the transforms from `t` up to (not including) `stop`, with their versions: changes
// when any of them changes or the chain itself does.
inline std::uint64_t chainMix(const Transform* t, const Transform* stop) {
    std::uint64_t h = 0x84222325cbf29ce4ull;
    for (; t && t != stop; t = t->parent()) {
        h ^= reinterpret_cast<std::uintptr_t>(t);
        h *= 0x100000001b3ull;
        h ^= t->version();
        h *= 0x100000001b3ull;
    }
    return h ^ (t ? 0x5bd1e995ull : 0);
}

}  // namespace sc::detail
