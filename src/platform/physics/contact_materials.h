#pragma once
// How contacts are solved (internal to the physics module): the solver and sleeping settings
// every world uses, and the friction and bounce of each contact point from the two colliders'
// materials (physics_material.h).
class btDiscreteDynamicsWorld;

namespace sc::detail {

// Sets the world's solver up for resting stacks and piles (physics_world.cpp's settings, each
// with its reason), and installs the contact-material combination (Bullet's hook for it is one
// for the whole process; every world installs the same function).
void applyContactSettings(btDiscreteDynamicsWorld& world);

}  // namespace sc::detail
