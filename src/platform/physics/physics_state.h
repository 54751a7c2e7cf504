#pragma once
// What the physics world keeps inside its components (internal to the physics module).
//
// The world's lists hold raw pointers to registered components. That is safe because a
// component always leaves the world (onDisable, or its destructor at the latest) before it is
// freed, and the world clears these pointers when it goes first.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_material.h"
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

// What the contact scan, the queries and the contact materials need of one collider, kept
// beside the Bullet object's link so that each reads one place per object.
struct Part {
    Collider* collider = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    int layer = 0;
    bool trigger = false;
    const RigidBody* body = nullptr;  // for the queries' "skip this body"; never dereferenced
    PhysicsMaterial surface;          // as resolved (own or shared), in range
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

    // The collider behind a contact or ray hit on child shape `index` (-1: the body's shape is
    // that one collider's own); null when none.
    const Part* partAt(int index) const {
        if (kind == Kind::Collider) return &part;
        if (index <= 0 && partCount > 0) return &part;
        return index > 0 && index < partCount ? parts + index : nullptr;
    }
};

inline ObjectLink* linkOf(const btCollisionObject* o) {
    return static_cast<ObjectLink*>(o->getUserPointer());
}

// What a component's watch has noted since the last step (bits of `pending`).
enum Note : std::uint8_t {
    kMoved = 1 << 0,  // its transform or an ancestor's was written (or re-parented)
    kLayer = 1 << 1,  // its object's layer was set
};

// What a step compares each registered collider's fields with after a collider field was
// written: the fields its shape was last built from, in one array beside the world's list.
struct ColliderEntry {
    Collider::ShapeKey key;
    Vector3 center;
    bool trigger = false;
    PhysicsMaterial material;
    std::string sharedMaterial;
};

struct ColliderState {
    enum class Mode : std::uint8_t { Detached, Static, BodyChild, BodyTrigger };

    // What message delivery reads, together at the front (one cache line for most colliders).
    // The engine's lifecycle count when the collider was last found registered and its object
    // not on its way out (delivery checks again only after the count moves).
    std::uint64_t clearAt = ~std::uint64_t{0};
    RigidBody* body = nullptr;   // the body it moves with (cleared by the body when it leaves)
    bool bodyElsewhere = false;  // that body is on another object (an ancestor)
    ReceiverCache receivers;

    bool dirty = true;  // to be (re)built at the next structure sync
    Mode mode = Mode::Detached;
    bool trigger = false;      // as built
    bool awakeStatic = false;  // a static object kept awake for a step after it moved
    std::uint8_t pending = 0;  // Note bits; then it is in the world's list at noteIndex
    int layer = 0;             // as built
    PhysicsMaterial surface;   // as built
    int noteIndex = -1;
    PhysicsWorld* host = nullptr;  // while registered
    Vector3 scale;
    bool registered = false;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    int listIndex = -1;
    int childIndex = -1;  // BodyChild: index in the body's compound shape (also when the body
                          // uses the shape alone)
    std::weak_ptr<PhysicsWorld> world;
    btTransform offset = btTransform::getIdentity();  // relative to the body's pose
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and BodyTrigger
    ObjectLink link;
};

// What every step reads of each registered body, in one array beside the world's body list: the
// fields as last applied (compared with the component's after a body field was written) and the
// Bullet side.
struct BodyEntry {
    btRigidBody* bullet = nullptr;
    float mass = 0, drag = -1, angularDrag = -1, dampingStep = 0;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
    bool useGravity = true, kinematic = false;
    bool writesBack = false;  // dynamic and in the Bullet world
    bool moving = true;       // active at the last write-back
    // Velocities going into the step: a collision reports how the bodies met, not how the
    // solver left them.
    btVector3 linearBefore{0, 0, 0}, angularBefore{0, 0, 0};
};

struct BodyState {
    int layer = 0;           // as last applied
    bool propsDirty = true;  // mass, inertia, flags, filter
    bool registered = false;
    bool inBullet = false;
    std::uint8_t pending = 0;  // Note bits; then it is in the world's list at noteIndex
    int noteIndex = -1;
    PhysicsWorld* host = nullptr;  // while registered

    Vector3 scale = Vector3::one();
    int listIndex = -1;
    std::weak_ptr<PhysicsWorld> world;
    // Every solid child at its offset. The Bullet body collides this compound, or, when it is a
    // single child at the body's own origin, that child's shape itself (Bullet's pair algorithms
    // for two plain shapes, box against box above all, are far cheaper and steadier).
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectLink link;
    std::vector<Collider*> children;  // solid colliders, in compound order
    std::vector<Part> parts;          // the same, as the link hands them to the scan
    std::vector<Collider*> triggers;  // triggers moving with it
    ReceiverCache receivers;
};

}  // namespace sc::detail
