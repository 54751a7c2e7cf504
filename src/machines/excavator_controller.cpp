/*
 * Moves the excavator's joints from the held input axes and spins its drill, with a sound for each
 * movement. Every frame update turns the bucket, arm, base and body, runs the drill and only then
 * refreshes the smoothed speed, so the body is guarded by the speed of the frame before.
 * ActiveFeature decides whether the Bucket handle means the drill or the bucket, and Rotate_Bucket
 * moves whichever it finds there. The base also remembers the current press between frames,
 * because it must stop at the front when it swings back from one side.
 */
#include "machines/excavator_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "machines/excavator_bucket.h"
#include "machines/excavator_tyre.h"
#include "machines/joint_easing.h"
#include "machines/object_rotator.h"
#include "platform/math/quaternion.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/driving_component.h"

namespace sitecrew {

namespace {

void show(const sc::Handle<sc::SceneObject>& object, bool on) {
    if (sc::SceneObject* o = object.get()) o->setActive(on);
}

}  // namespace

void Excavator_Controller::start() {
    // The rotator is looked up on the drill's second child, so the order of the children in the
    // scene matters. Without it StartDrill still plays its sound but turns nothing.
    if (sc::SceneObject* drill = Driller.get()) {
        sc::Transform* bit = drill->transform().child(1);
        if (ObjectRotator* r = bit ? bit->object().getComponent<ObjectRotator>() : nullptr)
            rotater = r->handle<ObjectRotator>();
    }
    if (ExcavatorTyre* tyre = excavatorTyre.get()) tyre->setEnabled(true);
    show(controls, true);
    if (sc::DrivingComponent* car = getComponent<sc::DrivingComponent>())
        playerCar = car->handle<sc::DrivingComponent>();

    // Every excavator is authored with all of these; say which are missing rather than let a
    // joint or the drill silently do nothing.
    std::string missing;
    // Collects the names into one list, such as "Bucket, Body", so that a single log entry covers
    // everything that is absent.
    auto need = [&missing](bool present, const char* name) {
        if (!present) missing += missing.empty() ? name : std::string(", ") + name;
    };
    need(rotater.alive(), "Driller's child 1 with an ObjectRotator");
    need(Bucket.alive(), "Bucket");
    need(Moving_Arm.alive(), "Moving_Arm");
    need(Rotating_Base.alive(), "Rotating_Base");
    need(Body.alive(), "Body");
    need(excavatorTyre.alive(), "excavatorTyre");
    need(excavatorBucket.alive(), "excavatorBucket");
    need(controls.alive(), "controls");
    need(DrillBtn.alive(), "DrillBtn");
    need(DrillSound.alive(), "DrillSound");
    need(playerCar.alive(), "a DrivingComponent on its object");
    if (!missing.empty())
        engine().log().error("Excavator_Controller on " + object().path() + " lacks " + missing);
}

void Excavator_Controller::update() {
    Rotate_Bucket();
    Rotate_Arm();
    Rotate_Base();
    Rotate_Body();
    StartDrill();
    // Without a driving component playerSpeed keeps its last value, and Rotate_Body goes on
    // judging by that.
    if (sc::DrivingComponent* car = playerCar.get())
        playerSpeed = joints::smoothSpeed(playerSpeed, car->speed(), engine().time().deltaTime());
}

// Switches tools by pointing Bucket at another object, so the same axis and the same code drive
// both. The drill also brings its own end angles, which replace the bucket's. An index that is
// neither tool changes nothing.
void Excavator_Controller::ActiveFeature(int index) {
    if (index == kDrillTool) {
        Bucket_Rotation_Range_positive = Drill_Rotation_Range_positive;
        Bucket_Rotation_Range_negative = Drill_Rotation_Range_negative;
        show(Driller, true);
        show(DrillBtn, true);
        Bucket = Driller;
    } else if (index == kBucketTool) {
        show(ex_bucket, true);
        show(DrillBtn, false);
        Bucket = ex_bucket;
    }
}

// Eases the current tool toward one of its two end angles while "Bucket" is held, then lets the
// angle it has reached decide about scooping or pouring. A negative input turns toward the
// "positive" range, as it does for the arm and the base.
void Excavator_Controller::Rotate_Bucket() {
    const int dir = joints::direction(engine().input().axis("Bucket"));
    sc::Transform* joint = joints::transformOf(Bucket);
    if (dir == 0) {
        BucketSoundHandler(false);
        return;
    }
    BucketSoundHandler(true);
    if (!joint) return;
    const float share = joints::approach(engine().time().deltaTime(), turningRate);
    joints::turnToward(*joint,
                       dir < 0 ? Bucket_Rotation_Range_positive : Bucket_Rotation_Range_negative,
                       share, joints::Turn::Spherical);
    ExcavatorBucket* bucket = excavatorBucket.get();
    if (!bucket) return;
    // Read after the turn, so the test sees this frame's angle. Scooping needs a negative input,
    // an angle below Bucket_Rotation_Pick, a pile in the trigger and an empty bucket; pouring
    // needs a positive input, a full bucket and an angle above Bucket_Rotation_Drop. As pickedUp
    // is tested both ways, one call cannot do both.
    const float angle = joint->localEulerAngles().x;
    if (dir < 0 && angle < Bucket_Rotation_Pick && bucket->sandObject && !bucket->pickedUp)
        bucket->Pickup();
    else if (dir > 0 && bucket->pickedUp && angle > Bucket_Rotation_Drop)
        bucket->Drop();
}

void Excavator_Controller::Rotate_Arm() {
    sc::Input& input = engine().input();
    const int dir = joints::direction(input.axis("Arm"));
    if (dir == 0) {
        // While the base turns its sounds carry the machine: the arm's stay as they were.
        if (joints::direction(input.axis("Base")) == 0) {
            ArmSoundUpHandler(false);
            ArmSoundDownHandler(false);
        }
        return;
    }
    // Both sounds are set on every driven frame, so reversing the arm stops the one for the old
    // direction.
    ArmSoundUpHandler(dir > 0);
    ArmSoundDownHandler(dir < 0);
    if (sc::Transform* joint = joints::transformOf(Moving_Arm))
        joints::turnToward(
            *joint, dir < 0 ? Arm_Rotation_Range_positive : Arm_Rotation_Range_negative,
            joints::approach(engine().time().deltaTime(), turningRate), joints::Turn::Spherical);
}

namespace {
// The base's turn from the front, -180..180 degrees.
float frontYaw(const sc::Transform& joint) {
    const float yaw = joint.localEulerAngles().y;  // 0..360
    // Makes the sign tell the side: 350 becomes -10, while 10 and 180 stay as they are.
    return yaw > 180 ? yaw - 360 : yaw;
}
int side(float yaw) {
    return yaw > 0 ? 1 : (yaw < 0 ? -1 : 0);
}
}  // namespace

// Turns the base while "Base" is held and eases it to the front when it is released close by. A
// release counts as a change of press too, so it clears an earlier stop.
void Excavator_Controller::Rotate_Base() {
    const int dir = joints::direction(engine().input().axis("Base"));
    sc::Transform* joint = joints::transformOf(Rotating_Base);
    if (dir != baseHeld_) {
        // A new press: it may pass the front only if it starts there.
        baseHeld_ = dir;
        baseStopped_ = false;
        // The side is taken once per press and not updated while the input is held. A press that
        // begins exactly at the front stores 0, which disables the stop below and lets the base
        // swing either way.
        baseSide_ = joint ? side(frontYaw(*joint)) : 0;
    }
    BaseSoundUpHandler(dir > 0 && !baseStopped_);
    BaseSoundDownHandler(dir < 0 && !baseStopped_);
    if (!joint || baseStopped_) return;
    const float yaw = frontYaw(*joint);
    if (dir == 0) {
        // A yaw of 0 must leave here because the share below divides by it. A base left farther
        // out than kBaseFrontSnap stays where the player put it.
        if (yaw == 0 || std::abs(yaw) >= kBaseFrontSnap) return;
        // At a steady speed, so it arrives (and then rests) instead of creeping forever.
        const float step = kBaseCentringSpeed * engine().time().deltaTime();
        // turnToward takes a share of the remaining angle, so a fixed step is converted into one.
        // With a step of 1 degree, a yaw of 4 gives a share of 0.25 and leaves about 3, then a
        // third of that leaves about 2. The limit of 1 prevents overshooting on the last step.
        joints::turnToward(*joint, sc::Vector3{}, std::min(1.0f, step / std::abs(yaw)),
                           joints::Turn::Linear);
        return;
    }
    joints::turnToward(
        *joint, dir < 0 ? Base_Rotation_Range_positive : Base_Rotation_Range_negative,
        joints::approach(engine().time().deltaTime(), turningRate * 0.5f), joints::Turn::Linear);
    // Starting at 30 degrees stores side 1. Once the yaw reaches 0 or goes below it the side
    // differs, so the base is set exactly to the front and ignores the input until it changes.
    if (baseSide_ != 0 && side(frontYaw(*joint)) != baseSide_) {
        // Swinging back from one side, the base stops at the front.
        joint->setLocalRotation(sc::Quaternion{});
        baseStopped_ = true;
        BaseSoundUpHandler(false);
        BaseSoundDownHandler(false);
    }
}

// While the vehicle moves at kBodyGuardSpeed or faster the body swings back to rest and its input
// is ignored. Below that speed it follows the axis, at half the rate of the bucket and arm.
void Excavator_Controller::Rotate_Body() {
    sc::Transform* joint = joints::transformOf(Body);
    const float frameTime = engine().time().deltaTime();
    if (playerSpeed >= joints::kBodyGuardSpeed) {
        if (joint)
            joints::turnToward(*joint, sc::Vector3{}, joints::approach(frameTime, turningRate),
                               joints::Turn::Spherical);
        BodySoundHandler(false);
        return;
    }
    const int dir = joints::direction(engine().input().axis("Body"));
    BodySoundHandler(dir != 0);
    if (dir == 0 || !joint) return;
    // Unlike the other joints, the body turns toward the "positive" range on a positive input.
    joints::turnToward(*joint,
                       dir > 0 ? Body_Rotation_Range_positive : Body_Rotation_Range_negative,
                       joints::approach(frameTime, turningRate * 0.5f), joints::Turn::Linear);
}

// Holding D speeds the bit up step by step, and releasing it lets the bit run down. The sound goes
// on during the run-down and stops only once the speed is no longer above 0.
void Excavator_Controller::StartDrill() {
    ObjectRotator* bit = rotater.get();
    if (engine().input().key(sc::KeyCode::D)) {
        joints::switchSound(DrillSound, true);
        // The limit is tested before the step is added, so the final speed can exceed
        // kDrillTopSpeed by less than one step.
        if (bit && bit->RotarSpeed < kDrillTopSpeed) bit->RotarSpeed += kDrillSpinUp;
        return;
    }
    if (bit && bit->RotarSpeed > 0) {
        bit->RotarSpeed -= kDrillSpinDown;
        return;
    }
    joints::switchSound(DrillSound, false);
    // The last step down can leave the speed slightly negative, which would turn the bit
    // backwards, so it is set to exactly 0.
    if (bit) bit->RotarSpeed = 0;
}

// The Rotate methods call these handlers every frame with the state they want, not only when it
// changes.
void Excavator_Controller::BucketSoundHandler(bool status) {
    joints::switchSound(BucketSound, status);
}
void Excavator_Controller::ArmSoundUpHandler(bool status) {
    joints::switchSound(ArmSoundUp, status);
}
void Excavator_Controller::ArmSoundDownHandler(bool status) {
    joints::switchSound(ArmSoundDown, status);
}
void Excavator_Controller::BaseSoundUpHandler(bool status) {
    joints::switchSound(BaseSoundUp, status);
}
void Excavator_Controller::BaseSoundDownHandler(bool status) {
    joints::switchSound(BaseSoundDown, status);
}
void Excavator_Controller::BodySoundHandler(bool status) {
    joints::switchSound(BodySound, status);
}

}  // namespace sitecrew
