#pragma once
// A placement spot for one brick pallet ("Bricks"). On arrival the pallet is untagged, made
// solid, detached from whatever carried it and let settle under physics; the spot switches its
// own box collider off (it takes one pallet). With UsePlaceRef the pallet is swapped at once for
// PlacementReference. FreezeObject then waits kSettleSeconds of game time, freezes the pallet
// where it lies, gives the carrier its box collider back (and, in forklift levels, the
// carrier's parent too), hands control back to vehicleToMakeControlsActive, swaps the pallet for
// RefObj with useRefObj, reports the task complete and deactivates the spot. UseCutScene starts
// the workers' cutscene at arrival.
//
// At start ItemDrop comes from the scene object "ItemDropSound" (optional: no sound without
// it). A pallet without a BoxCollider or a RigidBody is a set-up fault: logged, left alone. A
// spot without its own BoxCollider to switch off is logged and still places the pallet.
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class Collider;
class DrivingComponent;
class SceneObject;
}  // namespace sc

namespace sitecrew {

class BrickCollider : public sc::Component, public sc::ContactReceiver {
public:
    static constexpr float kSettleSeconds = 0.7f;

    sc::Handle<sc::AudioSource> ItemDrop;
    bool UsePlaceRef = false;
    sc::Handle<sc::SceneObject> PlacementReference;
    bool useRefObj = false;
    sc::Handle<sc::SceneObject> RefObj;
    bool UseCutScene = false;
    sc::Handle<sc::DrivingComponent> vehicleToMakeControlsActive;
    sc::Handle<sc::SceneObject> ColidingObj;  // the pallet that arrived
    sc::Handle<sc::SceneObject> parent;       // what carried it

    void onTriggerEnter(sc::Collider& other) override;

protected:
    void start() override;

private:
    sc::Sequence FreezeObject();
};

}  // namespace sitecrew
