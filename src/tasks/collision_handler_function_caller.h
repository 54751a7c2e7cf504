#pragma once
// A trigger zone that remembers the task handler of the last vehicle whose root object carries
// `tagToCompare`, so scene events bound on the zone can call that handler's operations.
// A non-matching vehicle changes nothing; leaving the zone does not clear the cache. Operations
// that need the handler log "Ch is null" and do nothing before a matching vehicle entered.
#include <string>

#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace sc {
class Collider;
}

namespace sitecrew {

class CollisionHandler;

class CollisionHandlerFunctionCaller : public sc::Component, public sc::ContactReceiver {
public:
    std::string tagToCompare;                // tag the entering vehicle's root must carry
    sc::Handle<sc::Transform> triggeredObj;  // root of the last matching vehicle
    sc::Handle<CollisionHandler> ch;         // its task handler

    void StopVehicle(float forSeconds);
    void StopVehicleWithDrag(float drag);
    void ChangeThisVehicleMass(float mass);
    void ChangeThisVehicleKinematicRigidBody(bool value);
    void OpenBackContainer();  // starts ch's tipping sequence on ch
    void EnableDisableTargetArrow(bool v);
    void StartFillingCementTruck();  // starts ch's cement filling on ch
    void MakeCementObjectActive();   // shows ch's CementObject
    void MakeVehicleRigidBodyNormalAgain(float time);
    // Points the level controller's arrow at `target` (no handler needed).
    void SetTargetArrow(sc::Handle<sc::Transform> target);
    void MakeProgressBarActive();  // shows the HUD's progress bar (no handler needed)
    // ch := the first task handler on triggeredObj or below it.
    void CacheCollisionHandler();

    void onTriggerEnter(sc::Collider& other) override;

private:
    // The cached handler, or null after logging "Ch is null".
    CollisionHandler* handler() const;
};

}  // namespace sitecrew
