#pragma once
// The excavator's operated joints: the bucket (or drill), the arm, the turntable base and the
// body ease toward authored end orientations while the player holds the "Bucket", "Arm", "Base"
// and "Body" controls (only their sign counts), with one sound per joint direction while it
// moves; the drill bit spins up while key D is held. ActiveFeature picks the tool. The joints
// answer whenever the component is enabled, whatever the vehicle's control flag says.
//
// Per frame: bucket, arm, base, body, drill, then the smoothed speed. The body swings back to
// rest and keeps quiet while the smoothed speed is 10 or more.
//
// The base has a detent at the front, so swinging back to drive needs no fine aim: a press that
// swings it back from one side stops it at the front (a new press goes on past), and let go
// within kBaseFrontSnap degrees of the front it eases the rest of the way there.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class DrivingComponent;
}  // namespace sc

namespace sitecrew {

class ExcavatorBucket;
class ExcavatorTyre;
class ObjectRotator;

class Excavator_Controller : public sc::Component {
public:
    static constexpr int kBucketTool = 0;
    static constexpr int kDrillTool = 1;
    // The drill bit's speed: per frame (not per second) while key D is held, and after.
    static constexpr float kDrillTopSpeed = 5000;
    static constexpr float kDrillSpinUp = 20;
    static constexpr float kDrillSpinDown = 50;
    static constexpr float kBaseFrontSnap = 10;      // degrees either side of the front
    static constexpr float kBaseCentringSpeed = 20;  // degrees per second

    sc::Handle<sc::SceneObject> Driller;  // its child 1 carries the bit's ObjectRotator
    sc::Handle<sc::SceneObject> ex_bucket;
    sc::Handle<sc::SceneObject> Bucket;  // the joint "Bucket" turns: ex_bucket or Driller
    sc::Handle<sc::SceneObject> Moving_Arm;
    sc::Handle<sc::SceneObject> Rotating_Base;
    sc::Handle<sc::SceneObject> Body;
    sc::Handle<sc::SceneObject> Driver;
    // End orientations (Euler degrees). "positive" is where a negative input turns, except for
    // the body, which turns the way its input points.
    sc::Vector3 Drill_Rotation_Range_positive;
    sc::Vector3 Drill_Rotation_Range_negative;
    sc::Vector3 Bucket_Rotation_Range_positive;  // curled in: scoop
    sc::Vector3 Bucket_Rotation_Range_negative;  // opened: pour
    float Bucket_Rotation_Pick = 0;              // scoop below this local X angle (0..360)
    float Bucket_Rotation_Drop = 0;              // pour above it
    sc::Vector3 Arm_Rotation_Range_positive;
    sc::Vector3 Arm_Rotation_Range_negative;
    sc::Vector3 Base_Rotation_Range_positive;
    sc::Vector3 Base_Rotation_Range_negative;
    sc::Vector3 Body_Rotation_Range_positive;
    sc::Vector3 Body_Rotation_Range_negative;
    float turningRate = 30;
    float playerSpeed = 0;
    sc::Handle<sc::DrivingComponent> playerCar;  // found on the own object at start
    sc::Handle<ExcavatorTyre> excavatorTyre;
    sc::Handle<ExcavatorBucket> excavatorBucket;
    sc::Handle<sc::SceneObject> controls;
    sc::Handle<sc::SceneObject> DrillBtn;
    sc::Handle<sc::AudioSource> BucketSound;
    sc::Handle<sc::AudioSource> BodySound;
    sc::Handle<sc::AudioSource> PositionImpactSound;
    sc::Handle<sc::AudioSource> ArmSoundUp;
    sc::Handle<sc::AudioSource> ArmSoundDown;
    sc::Handle<sc::AudioSource> BaseSoundUp;
    sc::Handle<sc::AudioSource> BaseSoundDown;
    sc::Handle<sc::AudioSource> DrillSound;
    sc::Handle<ObjectRotator> rotater;  // found on Driller's child 1 at start

    // 1: the drill (its end orientations replace the bucket's for good), 0: the bucket. Neither
    // hides the other tool; any other value changes nothing.
    void ActiveFeature(int index);

    void Rotate_Bucket();
    void Rotate_Arm();
    void Rotate_Base();
    void Rotate_Body();
    void StartDrill();

    void BucketSoundHandler(bool status);
    void ArmSoundUpHandler(bool status);
    void ArmSoundDownHandler(bool status);
    void BaseSoundUpHandler(bool status);
    void BaseSoundDownHandler(bool status);
    void BodySoundHandler(bool status);

protected:
    void start() override;
    void update() override;

private:
    int baseHeld_ = 0;          // the base control's direction last frame
    int baseSide_ = 0;          // the side of the front the base was on when it was pressed
    bool baseStopped_ = false;  // this press has brought the base to the front
};

}  // namespace sitecrew
