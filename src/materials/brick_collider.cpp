/*
 * Takes a delivered pallet in two stages. The trigger callback detaches the pallet, makes it solid
 * and movable, and switches this spot's box off; after a settling time the sequence freezes the
 * pallet, restores the carrier and reports the task. The stages share ColidingObj and parent,
 * which the callback must fill before it starts the sequence. Both are handles, so an object
 * destroyed during the wait is skipped.
 */
#include "materials/brick_collider.h"

#include "core/game_manager.h"
#include "materials/found_sound.h"
#include "materials/setup_fault.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/driving_component.h"
#include "tasks/cutscene_master.h"

namespace sitecrew {

namespace {

// The carrier's box collider comes back once the pallet has left it.
void enableBoxOf(const BrickCollider& spot, sc::SceneObject* carrier) {
    // No carrier is a normal case, for a pallet that had no parent, and is not logged.
    if (!carrier) return;
    if (auto* box = carrier->getComponent<sc::BoxCollider>())
        box->setEnabled(true);
    else
        LogSetupFault(spot, "no BoxCollider on '" + carrier->path() + "' to enable again");
}

}  // namespace

void BrickCollider::start() {
    ItemDrop = FindSoundObject(*this, "ItemDropSound");
}

void BrickCollider::onTriggerEnter(sc::Collider& other) {
    sc::SceneObject& pallet = other.object();
    if (!pallet.compareTag("Bricks")) return;
    auto* palletBox = pallet.getComponent<sc::BoxCollider>();
    auto* palletBody = pallet.getComponent<sc::RigidBody>();
    // Both parts are checked before anything changes, so a rejected pallet keeps its tag, parent
    // and physics state.
    if (!palletBox || !palletBody) {
        LogSetupFault(*this, "pallet '" + pallet.path() + "' has no " +
                                 (palletBox ? "RigidBody" : "BoxCollider") + ", not placed");
        return;
    }
    if (sc::AudioSource* sound = ItemDrop.get()) sound->play();
    // The parent must be read before the pallet is detached below, or the sequence could not find
    // the carrier whose box it has to enable.
    sc::Transform* carrier = pallet.transform().parent();
    parent = carrier ? carrier->object().handle() : sc::Handle<sc::SceneObject>();

    // Without the "Bricks" tag, neither this trigger nor the fork's takes the pallet again.
    pallet.setTag("Untagged");
    // Undoes what the fork did on pick-up: the box collides again, and the body, no longer
    // kinematic, can settle under physics.
    palletBox->isTrigger = false;
    pallet.transform().setParent(nullptr);
    palletBody->isKinematic = false;
    ColidingObj = pallet.handle();

    if (UsePlaceRef) {
        engine().log().info("Placed");
        // A hidden pallet is still reachable through ColidingObj, so the sequence handles it as
        // usual.
        pallet.setActive(false);
        if (sc::SceneObject* placed = PlacementReference.get()) placed->setActive(true);
    }
    if (auto* ownBox = getComponent<sc::BoxCollider>())
        ownBox->setEnabled(false);
    else
        LogSetupFault(*this, "no BoxCollider on '" + object().path() +
                                 "' to switch off, it may take another pallet");
    startSequence(FreezeObject());

    if (UseCutScene) {
        if (CutsceneMaster* cutscene = CutsceneMaster::Instance.get())
            cutscene->WorkersCutScene();
        else
            LogSetupFault(*this, "no CutsceneMaster for the workers' cutscene");
    }
}

sc::Sequence BrickCollider::FreezeObject() {
    co_await sc::WaitSeconds{kSettleSeconds};
    if (sc::SceneObject* pallet = ColidingObj.get())
        if (auto* body = pallet->getComponent<sc::RigidBody>()) body->isKinematic = true;
    sc::SceneObject* carrier = parent.get();
    enableBoxOf(*this, carrier);
    // In fork levels the box to restore may also sit one level up, on the carrier's own parent, so
    // both are enabled.
    if (carrier && GameManager::Instance().ForkLevel) {
        sc::Transform* above = carrier->transform().parent();
        enableBoxOf(*this, above ? &above->object() : nullptr);
    }
    // Control returns only after the wait, once the pallet is frozen.
    if (sc::DrivingComponent* vehicle = vehicleToMakeControlsActive.get())
        vehicle->canControl = true;
    if (useRefObj) {
        if (sc::SceneObject* pallet = ColidingObj.get()) pallet->setActive(false);
        if (sc::SceneObject* ref = RefObj.get()) ref->setActive(true);
    }
    GameManager::Instance().TaskComplete();
    // Stays last, because deactivating the object ends its timed sequences.
    object().setActive(false);
}

}  // namespace sitecrew
