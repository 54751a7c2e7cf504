#pragma once
// The physics world of one engine, over a Bullet discrete dynamics world. It is an engine module:
// get it with engine.module<PhysicsWorld>() (never make one yourself; components keep a weak
// reference to the module's shared instance). Rigid bodies, colliders and particle systems join
// it when enabled and leave it when disabled or destroyed.
//
// Each physics step of the engine (after every component's fixedUpdate):
//   1. pre-step listeners
//   2. structure: new, removed and changed colliders and bodies (shape, trigger flag, layer,
//      kinematic flag, mass, hierarchy), then poses: static and kinematic ones from their
//      transforms, dynamic ones whose transform was written by code are teleported there
//   3. one Bullet step of the fixed delta (the contact and solver settings are in
//      physics_world.cpp; each contact point combines the two colliders' materials)
//   4. dynamic poses written back to their transforms
//   5. touching pairs (a contact point within kContactSlop) compared with the last step's:
//      enter / stay / exit messages gathered; particle systems step and gather their hits
//   6. messages delivered (see contact_receiver.h), then post-step listeners
//
// Layers: each collider is on its object's layer (0..31). Two colliders meet when the layer
// matrix lets their layers collide (default: all do). For a body made of colliders on several
// objects, Bullet collides the body as a whole on the body object's layer; the per-collider layers
// still decide which pairs report. Kinematic and static solids do not collide with each other
// (nor two kinematic ones); triggers meet everything that has a rigid body on one side.
//
// Queries (raycast, overlapSphere) see the shapes as of the last step plus colliders enabled,
// disabled or destroyed since.
//
// Cost: body and collider fields are watched (WatchedField), so a step compares them with what
// it last applied only after one was written; poses and layers are watched too
// (Component::watchTransform), so only objects whose transform, an ancestor's or whose layer was
// written are looked at, plus the awake dynamic bodies to write back. Contact manifolds between
// two sleeping objects are not read again (Bullet has not touched them) and their pairs are
// found where they were last; routing the others is one hash probe per touching pair. Delivery
// checks a collider's registration and its object's fate again only after the engine's
// lifecycle count moved.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/physics_material.h"
#include "platform/scene/handle.h"

class btDiscreteDynamicsWorld;

namespace sc {

class Engine;
class Collider;
class RigidBody;
class ParticleSystem;

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// A pair touches while one of its contact points is at most this far apart (metres).
inline constexpr float kContactSlop = 0.01f;

struct RaycastHit {
    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;  // unit, facing the ray's origin side
    float distance = 0;
};

class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& engine() const { return *engine_; }
    // The Bullet world. Read it, or add constraints and actions of your own; the collision
    // objects are the world's (do not add, remove or re-flag them).
    btDiscreteDynamicsWorld& bullet();

    Vector3 gravity() const { return gravity_; }
    void setGravity(Vector3 g);  // default (0, -9.81, 0)

    // --- materials ---------------------------------------------------------------------------
    // The shared materials colliders name (Collider::sharedMaterial): the engine's
    // PhysicsMaterialLibrary module. A collider reads it when it is (re)built, so a change
    // reaches colliders already built only when they are rebuilt.
    PhysicsMaterialLibrary& materials() const;

    // --- layer matrix ----------------------------------------------------------------------
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);  // symmetric; takes effect next step
    // The layers layer `layer` collides with, as a bit mask.
    std::uint32_t collisionMask(int layer) const;

    // --- queries -----------------------------------------------------------------------------
    // The first collider along the ray within maxDistance whose object's layer is in layerMask.
    // `direction` need not be unit (a zero one hits nothing). Triggers only when asked.
    std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      std::uint32_t layerMask = kAllLayers,
                                      bool hitTriggers = false);
    // The colliders touching a sphere, each once.
    std::vector<Handle<Collider>> overlapSphere(Vector3 center, float radius,
                                                std::uint32_t layerMask = kAllLayers,
                                                bool hitTriggers = false);
    // Every collider in the world now (navigation gathers static geometry with it). The
    // callback must not enable, disable or destroy colliders.
    void forEachCollider(const std::function<void(Collider&)>& fn) const;

    // --- step ----------------------------------------------------------------------------------
    // Listeners run in each step: pre before the structure sync (forces, vehicle input), post
    // after the messages. The id removes one (also from inside a listener).
    int addPreStepListener(std::function<void()> fn);
    int addPostStepListener(std::function<void()> fn);
    void removeListener(int id);

    // One step of `dt` seconds. The engine's step hook calls it with the fixed delta; tests and
    // benchmarks may call it outside a frame. Refused (logged) from inside a step.
    void step(float dt);
    bool inStep() const { return inStep_; }
    std::int64_t stepCount() const { return steps_; }
    // Pairs touching after the last step (trigger and solid), for tests and the dump.
    std::size_t touchingPairCount() const;

private:
    friend class RigidBody;
    friend class Collider;
    friend class ParticleSystem;
    struct Impl;

    Engine* engine_;
    Vector3 gravity_{0, -9.81f, 0};
    bool inStep_ = false;
    std::int64_t steps_ = 0;
    int hook_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sc
