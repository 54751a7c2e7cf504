/*
 * Overwrites the x size of a trigger's box collider when one level mode is selected, and does
 * nothing in the others.
 */
#include "materials/railway_trigger_width.h"

#include "core/game_manager.h"
#include "materials/setup_fault.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace sitecrew {

void WidenTriggerForRailway(const sc::Component& trigger, float width) {
    // The mode is tested before the collider is looked up, so other modes log no fault for a
    // trigger without a box.
    if (GameManager::Instance().SelectedMode != LevelMode::RailwayTrack) return;
    if (auto* box = trigger.getComponent<sc::BoxCollider>())
        box->size.edit().x = width;
    else
        LogSetupFault(trigger, "no BoxCollider on '" + trigger.object().path() + "' to widen");
}

}  // namespace sitecrew
