/*
 * Describes the machine components to the type registry, tying text names to C++ members so that
 * scene data can refer to them. One public function fetches the shared registry and passes it to a
 * helper per machine group; each helper chains field() for data members and op() for methods
 * callable by name. The texts are separate from the C++ identifiers: renaming a member does not
 * change its text, and the compiler cannot notice a misspelt one. Nothing here creates a component
 * or runs its logic.
 */
#include "machines/machine_types.h"

#include <nlohmann/json.hpp>

#include "machines/arm_rotate.h"
#include "machines/crane_controller.h"
#include "machines/excavator_bucket.h"
#include "machines/excavator_controller.h"
#include "machines/excavator_tyre.h"
#include "machines/fork_lift_collider.h"
#include "machines/fork_lift_controller.h"
#include "machines/grab_release.h"
#include "machines/object_rotator.h"
#include "platform/data/type_registry.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/driving_component.h"

namespace sitecrew {

namespace {

// Covers the excavator's controller together with the bucket, the track scroller and the arm
// component. They are registered as separate types, so each has its own set of names and a field
// name such as BucketSound can occur in two of them without a clash.
void registerExcavator(sc::TypeRegistry& r) {
    using E = Excavator_Controller;
    // Every entry pairs a name with a pointer to member, from which the value's type follows; a
    // member whose type changes therefore changes what its entry accepts, with no edit here. When
    // a member is added to the class, it stays unknown to the registry until a line is added to
    // this chain.
    r.component<E>("Excavator_Controller")
        .field("Driller", &E::Driller)
        .field("ex_bucket", &E::ex_bucket)
        .field("Bucket", &E::Bucket)
        .field("Moving_Arm", &E::Moving_Arm)
        .field("Rotating_Base", &E::Rotating_Base)
        .field("Body", &E::Body)
        .field("Driver", &E::Driver)
        .field("Drill_Rotation_Range_positive", &E::Drill_Rotation_Range_positive)
        .field("Drill_Rotation_Range_negative", &E::Drill_Rotation_Range_negative)
        .field("Bucket_Rotation_Range_positive", &E::Bucket_Rotation_Range_positive)
        .field("Bucket_Rotation_Range_negative", &E::Bucket_Rotation_Range_negative)
        .field("Bucket_Rotation_Pick", &E::Bucket_Rotation_Pick)
        .field("Bucket_Rotation_Drop", &E::Bucket_Rotation_Drop)
        .field("Arm_Rotation_Range_positive", &E::Arm_Rotation_Range_positive)
        .field("Arm_Rotation_Range_negative", &E::Arm_Rotation_Range_negative)
        .field("Base_Rotation_Range_positive", &E::Base_Rotation_Range_positive)
        .field("Base_Rotation_Range_negative", &E::Base_Rotation_Range_negative)
        .field("Body_Rotation_Range_positive", &E::Body_Rotation_Range_positive)
        .field("Body_Rotation_Range_negative", &E::Body_Rotation_Range_negative)
        .field("turningRate", &E::turningRate)
        .field("playerSpeed", &E::playerSpeed)
        .field("playerCar", &E::playerCar)
        .field("excavatorTyre", &E::excavatorTyre)
        .field("excavatorBucket", &E::excavatorBucket)
        .field("controls", &E::controls)
        .field("DrillBtn", &E::DrillBtn)
        .field("BucketSound", &E::BucketSound)
        .field("BodySound", &E::BodySound)
        .field("PositionImpactSound", &E::PositionImpactSound)
        .field("ArmSoundUp", &E::ArmSoundUp)
        .field("ArmSoundDown", &E::ArmSoundDown)
        .field("BaseSoundUp", &E::BaseSoundUp)
        .field("BaseSoundDown", &E::BaseSoundDown)
        .field("DrillSound", &E::DrillSound)
        .field("rotater", &E::rotater)
        .op("ActiveFeature", &E::ActiveFeature)
        .op("Rotate_Bucket", &E::Rotate_Bucket)
        .op("Rotate_Arm", &E::Rotate_Arm)
        .op("Rotate_Base", &E::Rotate_Base)
        .op("Rotate_Body", &E::Rotate_Body)
        .op("StartDrill", &E::StartDrill)
        .op("BucketSoundHandler", &E::BucketSoundHandler)
        .op("ArmSoundUpHandler", &E::ArmSoundUpHandler)
        .op("ArmSoundDownHandler", &E::ArmSoundDownHandler)
        .op("BaseSoundUpHandler", &E::BaseSoundUpHandler)
        .op("BaseSoundDownHandler", &E::BaseSoundDownHandler)
        .op("BodySoundHandler", &E::BodySoundHandler);

    // Pickup and Drop are exposed as operations beside the pickedUp field, so the bucket's state
    // and the calls named for it are both reachable by name.
    r.component<ExcavatorBucket>("ExcavatorBucket")
        .field("pickedUp", &ExcavatorBucket::pickedUp)
        .field("sandObject", &ExcavatorBucket::sandObject)
        .field("filledView", &ExcavatorBucket::filledView)
        .field("DeScaleValue", &ExcavatorBucket::DeScaleValue)
        .field("dropPartical", &ExcavatorBucket::dropPartical)
        .field("BucketSound", &ExcavatorBucket::BucketSound)
        .op("Pickup", &ExcavatorBucket::Pickup)
        .op("Drop", &ExcavatorBucket::Drop);

    // The two private members that cache the shared material are left out: they are derived from
    // tyreMaterial while running. The vehicle and body handles are listed although the component
    // looks them up on its own object at start.
    r.component<ExcavatorTyre>("ExcavatorTyre")
        .field("vehicleController", &ExcavatorTyre::vehicleController)
        .field("rigidbody", &ExcavatorTyre::rigidbody)
        .field("tyreMaterial", &ExcavatorTyre::tyreMaterial)
        .field("offsetValue", &ExcavatorTyre::offsetValue);

    // Has an operation and no fields, so the registry holds nothing of this component's data.
    r.component<ArmRotate>("ArmRotate").op("RotateArm", &ArmRotate::RotateArm);
}

// The crane's names are kept in their own type, so those it shares with the excavator, such as
// Rotate_Body or turningRate, resolve to different members depending on the component.
void registerCrane(sc::TypeRegistry& r) {
    using C = Crane_Controller;
    // End positions and end rotations come as positive and negative pairs; when adding a joint,
    // list both ends, since a name left out here cannot be filled through the registry. The sound
    // handlers are operations of their own beside the movement ones.
    r.component<C>("Crane_Controller")
        .field("Crane_Lift", &C::Crane_Lift)
        .field("Crane_UpperArm", &C::Crane_UpperArm)
        .field("Crane_MiddleArm", &C::Crane_MiddleArm)
        .field("Crane_Body", &C::Crane_Body)
        .field("Crane_Base", &C::Crane_Base)
        .field("CraneLift_Y_Pos_Range_positive", &C::CraneLift_Y_Pos_Range_positive)
        .field("CraneLift_Y_Pos_Range_negative", &C::CraneLift_Y_Pos_Range_negative)
        .field("CraneUpperArm_Y_Pos_Range_positive", &C::CraneUpperArm_Y_Pos_Range_positive)
        .field("CraneUpperArm_Y_Pos_Range_negative", &C::CraneUpperArm_Y_Pos_Range_negative)
        .field("CraneMiddleArm_Y_Pos_Range_positive", &C::CraneMiddleArm_Y_Pos_Range_positive)
        .field("CraneMiddleArm_Y_Pos_Range_negative", &C::CraneMiddleArm_Y_Pos_Range_negative)
        .field("Base_Rotation_Range_positive", &C::Base_Rotation_Range_positive)
        .field("Base_Rotation_Range_negative", &C::Base_Rotation_Range_negative)
        .field("Body_Rotation_Range_positive", &C::Body_Rotation_Range_positive)
        .field("Body_Rotation_Range_negative", &C::Body_Rotation_Range_negative)
        .field("Lift_Y_Pos_Range_positive", &C::Lift_Y_Pos_Range_positive)
        .field("Lift_Y_Pos_Range_negative", &C::Lift_Y_Pos_Range_negative)
        .field("turningRate", &C::turningRate)
        .field("playerSpeed", &C::playerSpeed)
        .field("playerCar", &C::playerCar)
        .field("Crane_Bucket", &C::Crane_Bucket)
        .field("controls", &C::controls)
        .field("DrillBtn", &C::DrillBtn)
        .field("LiftSound", &C::LiftSound)
        .field("BodySound", &C::BodySound)
        .field("PositionImpactSound", &C::PositionImpactSound)
        .field("ArmSoundUp", &C::ArmSoundUp)
        .field("ArmSoundDown", &C::ArmSoundDown)
        .field("BaseSoundUp", &C::BaseSoundUp)
        .field("BaseSoundDown", &C::BaseSoundDown)
        .field("controlIndex", &C::controlIndex)
        .op("ActiveFeature", &C::ActiveFeature)
        .op("Move_Crane_Lift", &C::Move_Crane_Lift)
        .op("Move_Crane_UpperArm", &C::Move_Crane_UpperArm)
        .op("Rotate_Body", &C::Rotate_Body)
        .op("Rotate_Base", &C::Rotate_Base)
        .op("LiftSoundHandler", &C::LiftSoundHandler)
        .op("ArmSoundUpHandler", &C::ArmSoundUpHandler)
        .op("ArmSoundDownHandler", &C::ArmSoundDownHandler)
        .op("BodySoundHandler", &C::BodySoundHandler)
        .op("BaseSoundUpHandler", &C::BaseSoundUpHandler)
        .op("BaseSoundDownHandler", &C::BaseSoundDownHandler);
}

// Registers the fork's two halves: the controller that moves it and the trigger that takes a load.
// Neither refers to the other in its fields.
void registerForkLift(sc::TypeRegistry& r) {
    using F = ForkLift_Controller;
    // Members the controller does not use, such as Bucket and playerSpeed, are listed too, so
    // their names remain known to the registry. The operations differ in signature: ActiveFeature
    // takes an int, the sound handlers take a bool and Move_Fork_Lift takes nothing.
    r.component<F>("ForkLift_Controller")
        .field("Fork_Lift", &F::Fork_Lift)
        .field("ForkLift_Y_Pos_Range_positive", &F::ForkLift_Y_Pos_Range_positive)
        .field("ForkLift_Y_Pos_Range_negative", &F::ForkLift_Y_Pos_Range_negative)
        .field("Lift_Y_Pos_Range_positive", &F::Lift_Y_Pos_Range_positive)
        .field("Lift_Y_Pos_Range_negative", &F::Lift_Y_Pos_Range_negative)
        .field("turningRate", &F::turningRate)
        .field("playerSpeed", &F::playerSpeed)
        .field("playerCar", &F::playerCar)
        .field("Bucket", &F::Bucket)
        .field("controls", &F::controls)
        .field("BaseSoundUp", &F::BaseSoundUp)
        .field("BaseSoundDown", &F::BaseSoundDown)
        .field("controlIndex", &F::controlIndex)
        .op("ActiveFeature", &F::ActiveFeature)
        .op("Move_Fork_Lift", &F::Move_Fork_Lift)
        .op("BaseSoundUpHandler", &F::BaseSoundUpHandler)
        .op("BaseSoundDownHandler", &F::BaseSoundDownHandler);

    // A CranePick value set through this field lasts until start, which assigns the result of its
    // own lookup.
    r.component<ForkLiftCollider>("ForkLiftCollider")
        .field("CranePick", &ForkLiftCollider::CranePick);
}

// The claw has no operations: it is driven by its own update and the "Grab" button, not by calls
// made by name.
void registerGrabRelease(sc::TypeRegistry& r) {
    using G = GrabRelease;
    // Working state is listed beside the settings. Setting raycastDelay to true on an idle claw
    // stops its search, because the flag is cleared by the end of a pause or by deactivating the
    // object, and an idle claw starts no pause.
    r.component<G>("GrabRelease")
        .field("grabbed_Object", &G::grabbed_Object)
        .field("grabButton", &G::grabButton)
        .field("holdObject", &G::holdObject)
        .field("raycastDelay", &G::raycastDelay)
        .field("holderLeft", &G::holderLeft)
        .field("holderRight", &G::holderRight)
        .field("holderLeftOpen", &G::holderLeftOpen)
        .field("holderLeftClose", &G::holderLeftClose)
        .field("holderRightOpen", &G::holderRightOpen)
        .field("holderRightClose", &G::holderRightClose)
        .field("layerMask", &G::layerMask)
        .field("maxRayDistance", &G::maxRayDistance)
        .field("raycastPosition", &G::raycastPosition);
}

// Registers the rotor and the enumeration that its axis field needs.
void registerObjectRotator(sc::TypeRegistry& r) {
    // Each axis gets a text name, so "Y" stands for Axis::Y, whose value is 1. An axis added to
    // the enumeration needs a pair here and a case in the rotor's update.
    r.enumeration<ObjectRotator::Axis>("Axis", {{"X", ObjectRotator::Axis::X},
                                                {"Y", ObjectRotator::Axis::Y},
                                                {"Z", ObjectRotator::Axis::Z}});
    // rotateDegree works as a starting angle: with 90 set and a speed of 30, the rotor stands at
    // 120 after one second. OriginalRotate is different, since start overwrites it with the
    // object's own angles.
    r.component<ObjectRotator>("ObjectRotator")
        .field("RotateAxis", &ObjectRotator::RotateAxis)
        .field("RotarSpeed", &ObjectRotator::RotarSpeed)
        .field("rotateDegree", &ObjectRotator::rotateDegree)
        .field("OriginalRotate", &ObjectRotator::OriginalRotate);
}

}  // namespace

// The entry point for all the groups; the helpers have internal linkage and cannot be called from
// elsewhere. A new group needs its helper added to this list, or its types stay unregistered.
void registerMachineTypes() {
    // Held by reference, so that the helpers fill the shared registry and not a copy.
    auto& r = sc::TypeRegistry::instance();
    registerExcavator(r);
    registerCrane(r);
    registerForkLift(r);
    registerGrabRelease(r);
    registerObjectRotator(r);
}

}  // namespace sitecrew
