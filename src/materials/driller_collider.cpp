/*
 * Breaks road patches and houses while the rotor spins. Entry and staying contacts run the same
 * routine, which tests the rotor's speed and then picks the kind of breaking by tag. Each kind
 * checks what it needs, then changes the target, disables its collider and lowers the shared
 * counter. A faulty target keeps its collider and is tried again on every step, with a list of
 * reported colliders holding the log to one entry each.
 */
#include "materials/driller_collider.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "machines/object_rotator.h"
#include "materials/breaker.h"
#include "materials/found_sound.h"
#include "materials/setup_fault.h"
#include "materials/work_count_down.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/sound/audio_source.h"

namespace sitecrew {

void DrillerCollider::start() {
    // A bit at the top of the hierarchy has no parent and takes the same fault path as one whose
    // parent lacks a rotor.
    sc::Transform* up = transform().parent();
    ObjectRotator* rotor = up ? up->object().getComponent<ObjectRotator>() : nullptr;
    if (rotor)
        rotater = rotor->handle<ObjectRotator>();
    else
        LogSetupFault(*this, "no ObjectRotator on the parent of '" + object().path() +
                                 "', the drill never works");
    Roadbreak = FindSoundObject(*this, "RoadBreakSound");
    Housebreak = FindSoundObject(*this, "HouseBreakSound");
}

void DrillerCollider::Drill(sc::Collider& other) {
    const ObjectRotator* rotor = rotater.get();
    // A speed of 0 or below does no work; a patch still lying in the trigger is tested again by
    // the next staying callback.
    if (!rotor || !(rotor->RotarSpeed > 0)) return;
    if (other.object().compareTag("RoadPatch")) BreakRoad(other);
    if (other.object().compareTag("House")) KnockDownHouse(other);
}

void DrillerCollider::BreakRoad(sc::Collider& other) {
    sc::SceneObject& patch = other.object();
    Breaker* breaker = patch.getComponent<Breaker>();
    sc::AudioSource* sound = Roadbreak.get();
    // Checked before anything changes: a faulty patch stays as it was, uncounted.
    if (!breaker || !sound) {
        if (firstFault(other))
            LogSetupFault(*this, std::string(breaker ? "no RoadBreakSound" : "no Breaker") +
                                     " for RoadPatch '" + patch.path() + "', not counted");
        return;
    }
    breaker->setEnabled(true);
    // Has to accompany the count: with the collider still on, the staying callback would count
    // this patch again on the next physics step.
    other.setEnabled(false);
    sound->play();
    CountDownPatch(GameManager::Instance().NoOfRoadPatches);
}

void DrillerCollider::KnockDownHouse(sc::Collider& other) {
    sc::SceneObject& house = other.object();
    sc::AudioSource* sound = Housebreak.get();
    if (!sound) {
        if (firstFault(other))
            LogSetupFault(*this,
                          "no HouseBreakSound for House '" + house.path() + "', not counted");
        return;
    }
    for (sc::RigidBody* body : house.getComponentsInChildren<sc::RigidBody>()) {
        // A kinematic body is not moved by gravity or forces, so clearing the flag is what lets
        // the piece fall. The destruction below is delayed to leave time for the fall.
        body->isKinematic = false;
        engine().destroy(body->object(), kHousePieceLifetime);
    }
    other.setEnabled(false);
    sound->play();
    CountDownPatch(GameManager::Instance().NoOfRoadPatches);
}

// Asks and records in one step: the first call for a collider returns true and stores it, later
// calls return false. Call it only when about to log, or the single report is used up.
bool DrillerCollider::firstFault(sc::Collider& other) {
    // Drops handles that no longer resolve, so the list does not keep growing as reported
    // colliders are destroyed.
    std::erase_if(reported_, [](const sc::Handle<sc::Collider>& h) { return !h; });
    auto self = other.handle<sc::Collider>();
    if (std::find(reported_.begin(), reported_.end(), self) != reported_.end()) return false;
    reported_.push_back(self);
    return true;
}

}  // namespace sitecrew
