/*
 * Turns trigger entries into patch work: the tag picks the branch, FindPatchLook supplies the
 * DissolveSphere, and CountDownPatch moves the shared counter and the bar. Each frame update()
 * applies the world rotation hold to the trigger's own transform again.
 */
#include "materials/painter_collider.h"
#include "materials/world_rotation_hold.h"

#include "core/game_manager.h"
#include "materials/dissolve_sphere.h"
#include "materials/patch_look.h"
#include "materials/setup_fault.h"
#include "materials/work_count_down.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace sitecrew {

namespace {
const WorldRotationHold kHold({0, 90, 0});
}  // namespace

void PainterCollider::update() {
    kHold.apply(transform());
}

void PainterCollider::onTriggerEnter(sc::Collider& other) {
    sc::SceneObject& patch = other.object();
    if (patch.compareTag("SandPatch")) {
        if (DissolveSphere* look = FindPatchLook(*this, patch, Search::Parents)) {
            // Disabling the collider keeps one patch from being counted twice, as CountDownPatch
            // has no guard of its own.
            other.setEnabled(false);
            look->Dissolve();
            CountDownPatch(GameManager::Instance().NoOfSandPatches);
        }
    }
    if (patch.compareTag("HouseDigPatch")) {
        DissolveSphere* look = FindPatchLook(*this, patch);
        if (!look) return;
        // Index 1 is the second child. The look and this child are both checked before anything
        // changes, so a patch with a set-up fault keeps its collider and stays uncounted.
        sc::Transform* cover = patch.transform().child(1);
        if (!cover) {
            LogSetupFault(*this, "HouseDigPatch '" + patch.path() +
                                     "' has no second child to hide, not counted");
            return;
        }
        other.setEnabled(false);
        look->UnDissolve();
        cover->object().setActive(false);
        CountDownPatch(GameManager::Instance().NoOfSandPatches);
    }
}

}  // namespace sitecrew
