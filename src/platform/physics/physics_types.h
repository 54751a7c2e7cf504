#pragma once
// Registers the physics types with the scene-data registry: RigidBody, the colliders (each also
// answers to "Collider"), ParticleSystem, the PhysicsMaterial record and the RigidBodyConstraints
// and PhysicsMaterialCombine enumerations.
namespace sc {

void registerPhysicsTypes();

}  // namespace sc
