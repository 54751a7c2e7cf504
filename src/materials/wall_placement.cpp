/*
 * Moves an entering pallet to the reference pose in one step. The handle is read at each entry;
 * when it is empty, the pallet stays where it is and the fault is logged.
 */
#include "materials/wall_placement.h"

#include "materials/setup_fault.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace sitecrew {

void WallPlacement::onTriggerEnter(sc::Collider& other) {
    if (!other.object().compareTag("Bricks")) return;
    const sc::Transform* reference = ReferenceTransform.get();
    if (!reference) {
        LogSetupFault(*this, "ReferenceTransform is not set on '" + object().path() + "'");
        return;
    }
    other.object().transform().setPositionAndRotation(reference->position(), reference->rotation());
}

}  // namespace sitecrew
