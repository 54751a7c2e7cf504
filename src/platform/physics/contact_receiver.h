#pragma once
// What a component hears from the physics world. A component that wants contact messages also
// derives from ContactReceiver and overrides the calls it needs (all default to nothing):
//
//   class Pickup : public sc::Component, public sc::ContactReceiver {
//       void onTriggerEnter(sc::Collider& other) override { ... }
//   };
//
// Who hears what. A pair of colliders reports only when at least one side has a rigid body
// (a kinematic one counts). Each message goes to the enabled components implementing this
// interface on the collider's own object and, when different, on the object of the rigid body
// the collider belongs to; each side is told about the OTHER collider.
//   trigger  enter, stay (every physics step while touching), exit; when either side is a trigger
//   solid    collision enter and exit; when neither side is a trigger
//   particle a particle of a ParticleSystem hitting a solid collider: the system's object hears
//            the hit collider's object, and the hit collider's object hears the system's object,
//            once per hit
// A collider that is disabled, deactivated or destroyed leaves its pairs without exit messages;
// an object whose destruction was asked for (it or an ancestor) no longer sends or receives.
//
// When. Messages are gathered during a physics step and delivered after it, still inside the
// engine's physics step (after every fixedUpdate of that step). Each delivery checks first that
// both colliders and the receiver are still there and enabled.
//
// Inside a callback you may: destroy objects and components, enable/disable/add components,
// move transforms, change rigid body and collider fields, raycast, play or emit particles.
// You may not: run an engine frame (Engine::frame), call PhysicsWorld::step, or add, remove or
// delete Bullet objects behind the world's back. The references passed in are valid for the call
// only; keep a Handle to remember one.
#include "platform/math/vector.h"
#include "platform/scene/handle.h"

namespace sc {

class Collider;
class RigidBody;
class SceneObject;

// A contact between two solid colliders, seen from one side.
struct Collision {
    Handle<Collider> collider;  // the other collider
    Handle<RigidBody> body;     // its rigid body; empty for a static collider
    Vector3 point;              // a contact point, world space
    Vector3 normal;             // unit, pointing from the other collider towards this side
    // Velocity of the other side minus velocity of this side at the contact point, as they came
    // into the step (before the solver parted them).
    Vector3 relativeVelocity;
};

class ContactReceiver {
public:
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void onCollisionExit(const Collision& collision) { (void)collision; }
    virtual void onParticleCollision(SceneObject& other) { (void)other; }

protected:
    ContactReceiver() = default;
    virtual ~ContactReceiver() = default;
};

}  // namespace sc
