#pragma once
// A rigid body: puts its object under the physics world's control.
//
//   dynamic   (isKinematic false) the simulation moves it: forces, gravity, contacts. After each
//             physics step its pose is written to its transform. A transform written by code
//             (a teleport: the runner's "move", setPosition) is taken over at the next step, and
//             that step's contacts fire from the new pose. Velocity is kept across a teleport.
//   kinematic (isKinematic true) follows its transform, also when a parent moves; pushes
//             dynamic bodies, never pushed. Its velocity is what the transform did last step.
//             Standing still for the sleeping time it rests in Bullet too (isSleeping() stays
//             false), so that what lies on it can sleep; a move of its transform wakes it.
//
// The colliders on its object and on child objects (down to the next rigid body) form its
// shape, each at its offset from the body (one solid collider at the body's own origin is
// collided as that shape alone, several or an offset as a compound). Without any solid collider it
// still falls, and meets nothing. The centre of mass is the object's origin; inertia comes from the
// shape.
//
// Fields are watched (WatchedField, read them like plain values): a change, by assignment or
// from a scene file, takes effect at the next physics step. Velocities and
// forces act on the simulation at once. Drag and angularDrag slow the body by a factor
// 1 / (1 + drag * dt) per step. A body disabled or inactive leaves the world (its colliders
// become static ones, or join a body further up) and comes back with its last velocity.
#include <cstdint>
#include <memory>

#include "platform/data/watched_field.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

class btRigidBody;

namespace sc {

class PhysicsWorld;
namespace detail {
struct BodyState;

// Counts writes to rigid-body fields, of every world: a world compares its bodies' fields with
// what it applied only in a step after the count moved.
using BodyFieldWatch = WriteCount<struct BodyFieldsTag>;
}  // namespace detail

template <class T>
using BodyField = WatchedField<T, detail::BodyFieldWatch>;

// Per-axis locks, world axes. Combine with | (code); scenes name one member.
enum class RigidBodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) |
                                             static_cast<std::uint32_t>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(b));
}
constexpr RigidBodyConstraints operator~(RigidBodyConstraints a) {
    return static_cast<RigidBodyConstraints>(
        ~static_cast<std::uint32_t>(a) &
        static_cast<std::uint32_t>(RigidBodyConstraints::FreezeAll));
}
constexpr bool any(RigidBodyConstraints a) {
    return a != RigidBodyConstraints::None;
}

// How addForce treats its vector.
enum class ForceMode : std::uint8_t {
    Force,           // newtons, over the step
    Acceleration,    // m/s², over the step, mass ignored
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    // --- fields (scene-authored, watched) -----------------------------------------------------
    BodyField<float> mass{1};
    BodyField<float> drag{0};
    BodyField<float> angularDrag{0.05f};
    BodyField<bool> useGravity{true};
    BodyField<bool> isKinematic{false};
    BodyField<RigidBodyConstraints> constraints{RigidBodyConstraints::None};

    // --- motion ------------------------------------------------------------------------------
    // World-space linear velocity (m/s) and angular velocity (radians/s). Setting them on a
    // kinematic body has no effect.
    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);
    // Velocity of the body at a world point (linear plus angular part).
    Vector3 pointVelocity(Vector3 worldPoint) const;

    // Forces act in the next physics step (they are cleared after it); impulses change the
    // velocity now. Nothing on a kinematic body.
    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Sleeping: a dynamic body at rest for a while stops simulating until something wakes it
    // (a contact, a force, a velocity or pose written by code).
    bool isSleeping() const;
    void wakeUp();

    // The Bullet body while this one is in a world (null otherwise). For the vehicle module's
    // own constraints and ray vehicles; its pose and flags stay the world's business.
    btRigidBody* bullet() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void transformChanged(const Transform& changed) override;
    void layerChanged() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace sc
