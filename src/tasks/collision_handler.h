#pragma once
// The task handler of one player vehicle, on the vehicle object (the one with the driving
// component and the rigid body).
//
// - It holds the vehicle's optional attachments; the level set-ups switch them by name.
// - Entering a trigger tagged "ArrowPoint", "Open", "WetSand", "Parking", "ParkingCP" or
//   "CraneParking" runs that tag's reaction (first match only); leaving "WetSand" switches the
//   water spray's collider off again. Other tags are left to other components. A vehicle parks
//   in "CraneParking" once, whichever of its colliders enters first.
// - Scene events, set-ups and activators call its operations. Operations that "start" a timed
//   sequence run it on this object in game time: it ends wherever it is when the object goes
//   inactive, and several may run side by side (a later one may overwrite an earlier one's drag).
//
// An attachment (or the rigid body, driving component, collider) that a step needs but the
// vehicle lacks is an authoring fault: the step logs an error naming the vehicle and the
// attachment and is skipped; the rest of the reaction or sequence goes on.
#include <string_view>

#include "platform/math/vector.h"
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sequence.h"
#include "platform/scene/transform.h"

namespace sc {
class Collider;
class DrivingComponent;
class RigidBody;
}  // namespace sc

namespace sitecrew {

class ArrowLookAt;
class ObjectRotator;

class CollisionHandler : public sc::Component, public sc::ContactReceiver {
public:
    // --- attachments (scene fields, in this order) -------------------------------------------
    sc::Handle<ArrowLookAt> TargetArrow;                 // the vehicle's guidance arrow
    sc::Handle<sc::Transform> FrontCleaner;              // front cleaner blade
    sc::Handle<sc::SceneObject> Painter;                 // road-painting rig
    sc::Handle<sc::SceneObject> Painter_Collider;        // the rig's wide trigger part
    sc::Handle<sc::SceneObject> Painter_Collider_small;  // the rig's narrow trigger part
    sc::Handle<sc::SceneObject> BridgeSlabs;
    sc::Handle<sc::SceneObject> BridgePillars;
    sc::Handle<sc::SceneObject> HousePillars;
    sc::Handle<sc::SceneObject> Bricks;
    sc::Handle<sc::SceneObject> Cleaner;
    sc::Handle<sc::Transform> BackSlope;  // trailer ramp; carries the ramp's own sound source
    sc::Handle<sc::Transform> TrailerSide1;
    sc::Handle<sc::Transform> StoneObject;
    sc::Handle<sc::Transform> SandObject;
    sc::Handle<sc::Transform> BackContainer;      // tipping body of the dump truck
    sc::Handle<sc::Transform> BackContainerDoor;  // its tail door
    sc::Handle<sc::SceneObject> Particles;        // dumped-material effect, with a box trigger
    sc::Handle<sc::SceneObject> Front_Roller_Colider;
    sc::Handle<sc::SceneObject> Back_Roller_Colider;
    sc::Handle<sc::SceneObject> WaterTank;
    sc::Handle<sc::Transform> waterObject;  // water spray; its box collider follows "WetSand"
    sc::Handle<sc::SceneObject> CementTank;
    sc::Handle<sc::Transform> CementObject;
    sc::Handle<ObjectRotator> rotatorObject;
    sc::Handle<sc::SceneObject> charcoal;
    sc::Handle<sc::SceneObject> AnimationCrane;  // replaces the driven crane after crane parking

    // --- attachment moves (tweens of local rotation) --------------------------------------------
    void FrontCleanerMoveUp();  // FrontCleaner to (-30, 0, 0) over 3 s
    void OpenSide();            // TrailerSide1 to (0, 0, -170) over 3 s
    void OpenTrailerBack();     // BackSlope to (-113, 0, 0) over 3 s
    // BackSlope back to identity over 1.5 s, its sound 2.5 s later. Nothing without a BackSlope.
    void CloseTrailerBack();
    void OpenBackContainer();  // starts DumpTruckBackContainer

    // --- vehicle state ------------------------------------------------------------------------
    void StopVehicle(float forSeconds);    // starts StopVehicle(own, forSeconds, drag 1)
    void StopVehicleWithDrag(float drag);  // starts StopVehicle(own, 1 s, drag)
    void MakeVehicleNormalAgainwithdelay(float afterSec);  // starts MakeVehicleNormal(own, ...)
    void ChangeThisVehicleMass(float mass);
    void ChangeThisVehicleKinematicRigidBody(bool value);
    void EnableDisableTargetArrow(bool value);  // shows or hides TargetArrow's object
    void SetTargetArrow();  // TargetArrow becomes the level controller's arrowIndicator
    void ActivateVehicle(sc::Handle<sc::SceneObject> vehicleRef);  // the vehicle hand-over
    void CompleteWithDelay();  // reports a task at once (the name is historical)

    // --- timed sequences, returned for the caller to start ------------------------------------
    // Fade, then by level number: close vehicleRef's trailer ramp, hand over to it, or place it
    // at collisionObject; report a task, clear the fade.
    sc::Sequence EnableVehicleWithDelay(sc::Handle<sc::SceneObject> vehicleRef,
                                        sc::Handle<sc::Transform> collisionObject);
    // Falling cement for 10 s, then control back and a task reported.
    sc::Sequence FillingCementTruck();
    // Tip the body (3 s), open the door (1 s), show the dumped material.
    sc::Sequence DumpTruckBackContainer();
    // Control off, drag to dragVal for `time` s, then the drag remembered. Control stays off.
    sc::Sequence StopVehicle(sc::Handle<sc::DrivingComponent> Vehicle, float time, float dragVal);
    // After `time` s: control on, drag 1 (dragVal is not used), not kinematic.
    sc::Sequence MakeVehicleNormal(sc::Handle<sc::DrivingComponent> Vehicle, float time,
                                   float dragVal);
    // Fade; a task after 1 s; at 1.5 s the animated crane replaces this vehicle (deactivated).
    // Both arguments are not used.
    sc::Sequence EnableAnimationCraneWithDelay(sc::Handle<sc::SceneObject> vehicleRef,
                                               sc::Handle<sc::Transform> collisionObject);

    // The trigger reactions; public so other receivers and tests can route to them.
    void onTriggerEnter(sc::Collider& other) override;
    void onTriggerExit(sc::Collider& other) override;

protected:
    void start() override;  // detaches the vehicle from its parent: it moves as a scene root

private:
    bool craneParked_ = false;  // "CraneParking" reacts to the first entry only

    // The missing-attachment report, an error line naming this vehicle, `what` and `step`.
    void reportMissing(std::string_view what, std::string_view step) const;
    // Starts a sequence on this object (nothing, with an error, when it is inactive).
    void run(sc::Sequence seq);
    // This vehicle's parts; null after reporting them missing for `step`.
    sc::DrivingComponent* ownVehicle(std::string_view step) const;
    sc::RigidBody* ownBody(std::string_view step) const;
    // Shows or hides an attachment (reported when missing).
    void show(const sc::Handle<sc::SceneObject>& part, bool on, std::string_view what) const;
    // Tweens an attachment's local rotation (reported when missing).
    void rotate(const sc::Handle<sc::Transform>& part, sc::Vector3 euler, float seconds,
                std::string_view what);
    // Switches the box collider on the object of `part` (reported when either is missing).
    void setBoxCollider(sc::SceneObject* part, bool on, std::string_view what,
                        std::string_view step) const;
};

}  // namespace sitecrew
