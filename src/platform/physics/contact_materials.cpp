#include "platform/physics/contact_materials.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_state.h"

namespace sc::detail {

namespace {

// --- settings, chosen so that stacks come to rest within a second or two and stay there ------

// Gauss-Seidel passes over the contacts per step. A column of ten boxes needs the weight of the
// top one carried down through every contact in one step; Bullet's ten passes leave the lower
// contacts short, and a wall dropped onto the ground sags, rocks and topples column by column.
constexpr int kSolverIterations = 20;
// Resting contacts may overlap this much (metres) before they are pushed apart: without it a
// resting box is pushed out and falls back in every step, and a stack never stops trembling.
constexpr btScalar kLinearSlop = btScalar(0.006);
// Overlaps deeper than this (a load let go inside a fork or bucket, a hard landing) are pushed
// out by a separate position correction that adds no velocity (split impulse), so nothing
// leaves an overlap faster than it came in; shallower ones are corrected through the velocity,
// which settles resting contacts better (all of them split makes stacks sway).
constexpr btScalar kSplitImpulseBelow = btScalar(-0.04);
// A body whose speeds stay below its sleeping thresholds (rigid_body.cpp) this long sleeps
// (Bullet's 2 s keeps a landed stack awake well past the moment it stopped).
constexpr btScalar kSleepAfter = btScalar(1.0);
// Kept as Bullet has them: the contact breaking threshold (2 % of a shape's bounding radius,
// under 2 cm for a one-metre box: a contact survives the small motions of a resting body, and
// ends soon after bodies part) and the margins (box_collider.cpp: 4 cm inside the box, less for
// thin ones; a sphere and a capsule are all margin). Box against box, the common pair, uses an
// exact box test that ignores margins.

// The velocity of `object` at world point `p` (zero for anything not a rigid body).
btVector3 velocityAt(const btCollisionObject* object, const btVector3& p) {
    const btRigidBody* rb = btRigidBody::upcast(object);
    return rb ? rb->getVelocityInLocalPoint(p - rb->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// The surface of the collider behind child shape `index` of `object`.
const PhysicsMaterial& surfaceAt(const btCollisionObject* object, int index) {
    const ObjectLink* link = linkOf(object);
    if (!link) return kDefaultMaterial;  // someone else's object: the default surface
    const Part* part = link->partAt(index);
    return part ? part->surface : link->part.surface;
}

// Bullet calls this for every contact point its narrow phase adds or refreshes between objects
// flagged CF_CUSTOM_MATERIAL_CALLBACK (ours), after it set Bullet's own combination.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const btCollisionObject* o0 = w0->getCollisionObject();
    const btCollisionObject* o1 = w1->getCollisionObject();
    const PhysicsMaterial& a = surfaceAt(o0, index0);
    const PhysicsMaterial& b = surfaceAt(o1, index1);
    const btVector3 p = cp.getPositionWorldOnB();
    const btVector3 relative = velocityAt(o0, p) - velocityAt(o1, p);
    const btVector3& n = cp.m_normalWorldOnB;
    const btVector3 sliding = relative - n * n.dot(relative);
    const bool sticks = sliding.length2() < kStickSpeed * kStickSpeed;
    cp.m_combinedFriction = sticks ? combineMaterialValues(a.staticFriction, a.frictionCombine,
                                                           b.staticFriction, b.frictionCombine)
                                   : combineMaterialValues(a.dynamicFriction, a.frictionCombine,
                                                           b.dynamicFriction, b.frictionCombine);
    cp.m_combinedRestitution =
        combineMaterialValues(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
    return true;
}

}  // namespace

void applyContactSettings(btDiscreteDynamicsWorld& world) {
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_numIterations = kSolverIterations;
    info.m_splitImpulse = 1;
    info.m_splitImpulsePenetrationThreshold = kSplitImpulseBelow;
    info.m_linearSlop = kLinearSlop;
    gDeactivationTime = kSleepAfter;
    gContactAddedCallback = &combineMaterials;
}

}  // namespace sc::detail
