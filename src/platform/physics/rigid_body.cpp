/*
 * Drives a Bullet rigid body that the component creates in its constructor, before it joins a
 * world. Enabling and disabling register the body with the physics world or take it out, while the
 * velocity calls work on the Bullet body directly and need no world. Calls that change motion
 * return early while the isKinematic field is set, and otherwise wake the body, except when a
 * velocity is set to zero. Mass and isKinematic are read from the watched fields at the time of
 * the call, even if the world has not yet applied a new value.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace sc {

using detail::fromBt;
using detail::toBt;

namespace {
// Bullet's defaults (0.8 m/s, 1 rad/s) put slowly rolling machines' loads to sleep mid-move.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;
}  // namespace

// The body starts with mass 1, no motion state and an empty compound as its shape. Bullet keeps
// only a raw pointer to the shape, so the compound has to exist first and outlive its use by the
// body.
RigidBody::RigidBody() : state_(std::make_unique<detail::BodyState>()) {
    state_->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, state_->compound.get());
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    state_->body = std::make_unique<btRigidBody>(info);
    // Each contact point takes its friction and bounce from the colliders' materials.
    state_->body->setCollisionFlags(state_->body->getCollisionFlags() |
                                    btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

RigidBody::~RigidBody() {
    // The world is held weakly and may be gone before the component. The registered flag skips the
    // removal when the body has already left.
    if (auto world = state_->world.lock(); world && state_->registered)
        world->impl_->removeBody(*this);
}

void RigidBody::onEnable() {
    engine().module<PhysicsWorld>().impl_->addBody(*this);
}

void RigidBody::onDisable() {
    if (auto world = state_->world.lock()) world->impl_->removeBody(*this);
}

Vector3 RigidBody::velocity() const {
    return fromBt(state_->body->getLinearVelocity());
}

void RigidBody::setVelocity(Vector3 v) {
    if (isKinematic) return;
    state_->body->setLinearVelocity(toBt(v));
    // A zero velocity is stored without waking the body, so code that keeps stopping a resting
    // body does not keep it awake.
    if (v.sqrMagnitude() > 0) state_->body->activate(true);
}

Vector3 RigidBody::angularVelocity() const {
    return fromBt(state_->body->getAngularVelocity());
}

void RigidBody::setAngularVelocity(Vector3 w) {
    if (isKinematic) return;
    state_->body->setAngularVelocity(toBt(w));
    if (w.sqrMagnitude() > 0) state_->body->activate(true);
}

Vector3 RigidBody::pointVelocity(Vector3 worldPoint) const {
    const btRigidBody& b = *state_->body;
    // Bullet wants the offset from the centre of mass and adds angular velocity cross offset. With
    // velocity (1, 0, 0), spin (0, 2, 0) and offset (0, 0, 3) the result is (7, 0, 0).
    return fromBt(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

void RigidBody::addForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody& b = *state_->body;
    // The floor keeps the mass factor positive when the field is zero or negative.
    const float m = std::max(mass.get(), 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass again, so the mass cancels: 3 m/s² on a 2 kg
            // body is passed as 6 N.
            b.applyCentralForce(toBt(force * m));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            // Writing the velocity directly bypasses Bullet's own axis factors, so the linear
            // factor is applied here; an axis with factor 0 keeps its velocity.
            b.setLinearVelocity(b.getLinearVelocity() + toBt(force) * b.getLinearFactor());
            break;
    }
    b.activate(true);
}

void RigidBody::addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody& b = *state_->body;
    const btVector3 rel = toBt(worldPoint) - b.getCenterOfMassPosition();
    const float m = std::max(mass.get(), 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(toBt(force), rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(toBt(force * m), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(toBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            // Sent as an impulse scaled by mass, so that the offset also produces spin, which
            // setting the linear velocity alone would not.
            b.applyImpulse(toBt(force * m), rel);
            break;
    }
    b.activate(true);
}

void RigidBody::addTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody& b = *state_->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(toBt(torque));
            break;
        case ForceMode::Acceleration:
            // Mass-free: the angular velocity change over one step.
            b.setAngularVelocity(b.getAngularVelocity() + toBt(torque) * b.getAngularFactor() *
                                                              engine().time().fixedDeltaTime());
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(toBt(torque));
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + toBt(torque) * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

bool RigidBody::isSleeping() const {
    // Only a body fully asleep counts; one that Bullet merely marks as ready to sleep is still
    // reported awake.
    return !isKinematic && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
    if (!isKinematic) state_->body->activate(true);
}

btRigidBody* RigidBody::bullet() const {
    return state_->inBullet ? state_->body.get() : nullptr;
}

}  // namespace sc
