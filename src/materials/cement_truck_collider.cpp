/*
 * Routes a touched patch by its tag to one of two opposite fades, then lowers the patch counter
 * held by GameManager. The look is fetched first, so a patch without one keeps its collider and is
 * not counted. The trigger's width is set once at start, while its rotation is reapplied on every
 * update.
 */
#include "materials/cement_truck_collider.h"
#include "materials/world_rotation_hold.h"

#include "core/game_manager.h"
#include "materials/dissolve_sphere.h"
#include "materials/patch_look.h"
#include "materials/railway_trigger_width.h"
#include "materials/work_count_down.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace sitecrew {

namespace {
const WorldRotationHold kHold({90, 90, 0});
}  // namespace

void CementTruckCollider::start() {
    WidenTriggerForRailway(*this, ColliderSizeXVal);
}

void CementTruckCollider::update() {
    kHold.apply(transform());
}

void CementTruckCollider::onTriggerEnter(sc::Collider& other) {
    sc::SceneObject& patch = other.object();
    if (patch.compareTag("SandPatch")) {
        if (DissolveSphere* look = FindPatchLook(*this, patch)) {
            // Nothing here checks whether the patch has already faded, so the disabled collider is
            // what keeps it from being counted twice.
            other.setEnabled(false);
            look->UnDissolve();
            CountDownPatch(GameManager::Instance().NoOfSandPatches);
        }
    }
    if (patch.compareTag("WetSand")) {
        if (DissolveSphere* look = FindPatchLook(*this, patch)) {
            other.setEnabled(false);
            look->Dissolve();
            CountDownPatch(GameManager::Instance().NoOfSandPatches);
        }
    }
}

}  // namespace sitecrew
