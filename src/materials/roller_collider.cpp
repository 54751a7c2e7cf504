/*
 * Handles contacts by tag: a patch goes through FindPatchLook and CountDownPatch, while a
 * container starts rollerSound on entry and stops it on exit. start() adjusts the capsule in
 * railway-track levels only, and update() applies the world rotation hold each frame.
 */
#include "materials/roller_collider.h"
#include "materials/world_rotation_hold.h"

#include "core/game_manager.h"
#include "materials/dissolve_sphere.h"
#include "materials/patch_look.h"
#include "materials/setup_fault.h"
#include "materials/work_count_down.h"
#include "materials/working_sound.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/sound/audio_source.h"

namespace sitecrew {

namespace {
const WorldRotationHold kHold({90, 0, 0});
}  // namespace

void RollerCollider::start() {
    if (GameManager::Instance().SelectedMode != LevelMode::RailwayTrack) return;
    if (auto* capsule = getComponent<sc::CapsuleCollider>())
        capsule->height = kRailwayCapsuleHeight;
    else
        LogSetupFault(*this, "no CapsuleCollider on '" + object().path() + "' to resize");
}

void RollerCollider::update() {
    kHold.apply(transform());
}

void RollerCollider::onTriggerEnter(sc::Collider& other) {
    sc::SceneObject& patch = other.object();
    if (patch.compareTag("SandPatch")) {
        // The look is found before the collider is disabled, so a patch with a set-up fault is
        // left as it was. The default search goes down into the children, where PainterCollider
        // searches the parents.
        if (DissolveSphere* look = FindPatchLook(*this, patch)) {
            other.setEnabled(false);
            look->Dissolve();
            CountDownPatch(GameManager::Instance().NoOfSandPatches);
        }
    }
    if (patch.compareTag("SandContainer")) StartWorkingSound(*this, rollerSound.get());
}

void RollerCollider::onTriggerExit(sc::Collider& other) {
    if (other.object().compareTag("SandContainer")) StopWorkingSound(*this, rollerSound.get());
}

}  // namespace sitecrew
