/*
 * Handles two separate contacts in one trigger: a sand patch is swapped for its charcoal layer and
 * counted, while a sand container starts the working sound on entry and stops it on exit. Both
 * layers are checked before the collider or the counter is touched, so a rejected patch stays as
 * it was and can be tried again on a later entry.
 */
#include "materials/charcoal_truck_collider.h"

#include "core/game_manager.h"
#include "materials/dissolve_sphere.h"
#include "materials/patch_look.h"
#include "materials/setup_fault.h"
#include "materials/work_count_down.h"
#include "materials/working_sound.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace sitecrew {

void CharcoalTruckCollider::onTriggerEnter(sc::Collider& other) {
    sc::SceneObject& patch = other.object();
    if (patch.compareTag("SandPatch")) {
        DissolveSphere* look = FindPatchLook(*this, patch);
        // Both layers are needed: a patch that cannot swap is left for the set-up to fix.
        if (look && !look->charcoal) {
            LogSetupFault(*this,
                          "no charcoal renderer on SandPatch '" + patch.path() + "', not counted");
        } else if (look) {
            // The patch stays active after the swap, so only its disabled collider prevents a
            // second count.
            other.setEnabled(false);
            look->DissolveCharcoal();
            CountDownPatch(GameManager::Instance().NoOfSandPatches);
        }
    }
    if (patch.compareTag("SandContainer")) StartWorkingSound(*this, rollerSound.get());
}

void CharcoalTruckCollider::onTriggerExit(sc::Collider& other) {
    if (other.object().compareTag("SandContainer")) StopWorkingSound(*this, rollerSound.get());
}

}  // namespace sitecrew
