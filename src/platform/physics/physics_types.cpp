/*
 * Describes the physics components, their enumerations and the material record to the shared type
 * registry, pairing text names with member pointers. Operations are bound the same way, and state
 * lambdas build JSON from const getters for values that are not registered as fields. Each
 * enumeration is registered ahead of the types whose fields use it, PhysicsMaterial ahead of
 * Collider, and Collider ahead of the shapes that name it as their base.
 */
#include "platform/physics/physics_types.h"

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/rigid_body.h"

namespace sc {

namespace {
// Gives a three-element array in x, y, z order, so (0, -2, 5) becomes [0, -2, 5] with no keys.
nlohmann::json toJson(Vector3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}
}  // namespace

void registerPhysicsTypes() {
    // The reference matters: everything below has to land in the shared registry, not in a local
    // copy.
    auto& r = TypeRegistry::instance();
    using C = RigidBodyConstraints;
    // Registered as flags because one body can hold several constraints at once, unlike the
    // combine rules below, where a value is exactly one of the names.
    r.flagEnumeration<RigidBodyConstraints>("RigidBodyConstraints",
                                            {{"None", C::None},
                                             {"FreezePositionX", C::FreezePositionX},
                                             {"FreezePositionY", C::FreezePositionY},
                                             {"FreezePositionZ", C::FreezePositionZ},
                                             {"FreezeRotationX", C::FreezeRotationX},
                                             {"FreezeRotationY", C::FreezeRotationY},
                                             {"FreezeRotationZ", C::FreezeRotationZ},
                                             {"FreezePosition", C::FreezePosition},
                                             {"FreezeRotation", C::FreezeRotation},
                                             {"FreezeAll", C::FreezeAll}});

    r.component<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("constraints", &RigidBody::constraints)
        .op("WakeUp", &RigidBody::wakeUp)
        .state([](const RigidBody& b) {
            // Each inner pair starts with a string, so nlohmann::json builds an object from this
            // list and not an array. The lambda takes the body by const reference, so reporting
            // its state can't change it.
            return nlohmann::json{{"velocity", toJson(b.velocity())},
                                  {"angularVelocity", toJson(b.angularVelocity())},
                                  {"sleeping", b.isSleeping()}};
        });

    using M = PhysicsMaterialCombine;
    // These names repeat the table that the material file loader searches in
    // physics_materials.cpp's counterpart, physics_material.cpp; keep the two spelled alike so
    // that a rule has one name everywhere.
    r.enumeration<PhysicsMaterialCombine>("PhysicsMaterialCombine", {{"Average", M::Average},
                                                                     {"Minimum", M::Minimum},
                                                                     {"Multiply", M::Multiply},
                                                                     {"Maximum", M::Maximum}});
    // A record, not a component: it is a plain value held inside Collider::material. No limits are
    // passed with the fields here; bringing values into range is the work of
    // PhysicsMaterial::clamped().
    r.record<PhysicsMaterial>("PhysicsMaterial")
        .field("staticFriction", &PhysicsMaterial::staticFriction)
        .field("dynamicFriction", &PhysicsMaterial::dynamicFriction)
        .field("bounciness", &PhysicsMaterial::bounciness)
        .field("frictionCombine", &PhysicsMaterial::frictionCombine)
        .field("bounceCombine", &PhysicsMaterial::bounceCombine);

    // The base: a look-up by "Collider" finds any of the shapes below, and they share its fields.
    r.component<Collider>("Collider")
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("material", &Collider::material)
        .field("sharedMaterial", &Collider::sharedMaterial)
        .state([](const Collider& c) {
            // Only whether a body is attached is reported, hence the explicit cast to bool. The
            // double braces are needed: with a single pair, one level of braces would give the
            // array ["attached", true] instead of an object.
            nlohmann::json s{{"attached", static_cast<bool>(c.attachedBody())}};
            return s;
        });
    // The base is given as text, so the compiler can't catch a misspelling; it has to match the
    // name registered for Collider above. Each shape then lists just the fields it adds.
    r.component<BoxCollider>("BoxCollider").base("Collider").field("size", &BoxCollider::size);
    r.component<SphereCollider>("SphereCollider")
        .base("Collider")
        .field("radius", &SphereCollider::radius);
    r.component<CapsuleCollider>("CapsuleCollider")
        .base("Collider")
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
    r.component<GroundCollider>("GroundCollider")
        .base("Collider")
        .field("size", &GroundCollider::size)
        .field("resolution", &GroundCollider::resolution)
        .field("heights", &GroundCollider::heights);

    // The fields are the public settings; progress through a cycle, the emission debt and the
    // random state are private and left out. Of the four operations, Emit alone takes an argument,
    // the number of particles to add.
    r.component<ParticleSystem>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("collide", &ParticleSystem::collide)
        .field("collisionMask", &ParticleSystem::collisionMask)
        .field("seed", &ParticleSystem::seed)
        .op("Play", &ParticleSystem::play)
        .op("Stop", &ParticleSystem::stop)
        .op("Emit", &ParticleSystem::emit)
        .op("Clear", &ParticleSystem::clear)
        .state([](const ParticleSystem& p) {
            // The values are independent of each other: after Stop, playing is false while
            // particleCount can stay above zero until the last lifetimes run out. A particle that
            // hits something leaves the live count but stays counted in hits.
            return nlohmann::json{{"playing", p.isPlaying()},
                                  {"particleCount", p.particleCount()},
                                  {"hits", p.hitCount()}};
        });
}

}  // namespace sc
