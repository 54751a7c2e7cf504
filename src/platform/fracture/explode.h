#pragma once
// Breaks an object into debris: the object is set inactive and `pieceCount` small boxes (each a
// RigidBody, a BoxCollider and a cube MeshRenderer in the object's displayed colour) appear at
// pseudo-random spots inside its box, facing as it faced, and fly outward from its centre (with
// an upward lean) at about `explosionForce` m/s. They are roots of the object's scene, not its
// children, and are destroyed after `debrisLifetime` seconds of game time (kept when <= 0).
//
// The object's box is its BoxCollider (centre and size) when it has one, else the unit cube of
// its transform; its scale applies. For a given object the seed alone decides the pieces and
// their velocities. An object not active in the hierarchy (or being destroyed) is left alone
// and gives no debris.
#include <vector>

#include "platform/fracture/fracture_settings.h"
#include "platform/scene/handle.h"

namespace sc {

class SceneObject;

// With the settings of the object's Fracture component, or the defaults when it has none.
std::vector<Handle<SceneObject>> explode(SceneObject& object);
std::vector<Handle<SceneObject>> explode(SceneObject& object, const FractureSettings& settings);

}  // namespace sc
