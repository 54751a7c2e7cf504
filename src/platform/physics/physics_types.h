#pragma once
// Registers the physics types with the scene-data registry: RigidBody, the colliders (each also
// answers to "Collider"), ParticleSystem and the RigidBodyConstraints enumeration.
namespace sc {

void registerPhysicsTypes();

}  // namespace sc
