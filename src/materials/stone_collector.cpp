/*
 * Counts rocks by two routes, a solid hit and a trigger entry, which both end in
 * RockProgressStep() and then completeWhenCleared(). Only the trigger route needs the drop sound
 * that start() looks up.
 */
#include "materials/stone_collector.h"

#include "core/game_manager.h"
#include "materials/found_sound.h"
#include "materials/setup_fault.h"
#include "materials/work_count_down.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/sound/audio_source.h"

namespace sitecrew {

namespace {

// Must follow RockProgressStep(): with one rock left, that step brings the count to 0 and the task
// completes here.
void completeWhenCleared() {
    GameManager& game = GameManager::Instance();
    if (game.RocksNeedToClear <= 0) game.TaskComplete();
}

}  // namespace

void StoneCollector::start() {
    itemDropSound = FindSoundObject(*this, "ItemDropSound");
}

void StoneCollector::onCollisionEnter(const sc::Collision& collision) {
    sc::Collider* other = collision.collider.get();
    if (!other || !other->object().compareTag("Rock")) return;
    // Retagged before counting, so later contacts of the same rock fail the tag test above.
    other->object().setTag("Untagged");
    RockProgressStep();
    completeWhenCleared();
}

void StoneCollector::onTriggerEnter(sc::Collider& other) {
    sc::SceneObject& rock = other.object();
    if (!rock.compareTag("Rock")) return;
    sc::AudioSource* sound = itemDropSound.get();
    if (!sound) {
        LogSetupFault(*this, "no ItemDropSound, rock '" + rock.path() + "' is not counted");
        return;
    }
    sc::RigidBody* body = rock.getComponent<sc::RigidBody>();
    // The collider may belong to a body on another object, so the attached body is the second
    // choice.
    if (!body) body = other.attachedBody().get();
    if (!body) {
        LogSetupFault(*this, "rock '" + rock.path() + "' has no RigidBody, not counted");
        return;
    }
    sound->play();
    rock.transform().setParent(&transform());
    // A kinematic body is not moved by forces, so the rock stays with its new parent.
    body->isKinematic = true;
    RockProgressStep();
    completeWhenCleared();
}

}  // namespace sitecrew
