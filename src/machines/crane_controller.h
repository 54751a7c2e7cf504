#pragma once
// The crane's operated parts: the lift and the upper arm slide, the body and the base turn, each
// easing toward an authored end while the player holds "CraneLift", "CraneArm", "CraneBody" or
// "CraneBase" (only the sign counts), with one sound per part and direction while it moves. The
// sliding parts log "lifting down" / "lifting up" every frame they are driven. The parts answer
// whenever the component is enabled, whatever the vehicle's control flag says.
//
// Per frame: lift, upper arm, body, base, then the smoothed speed. The body swings back to rest
// and keeps quiet while the smoothed speed is 10 or more.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class DrivingComponent;
}  // namespace sc

namespace sitecrew {

class Crane_Controller : public sc::Component {
public:
    static constexpr const char* kLiftingDown = "lifting down";
    static constexpr const char* kLiftingUp = "lifting up";

    sc::Handle<sc::SceneObject> Crane_Lift;
    sc::Handle<sc::SceneObject> Crane_UpperArm;
    sc::Handle<sc::SceneObject> Crane_MiddleArm;  // no operation moves it
    sc::Handle<sc::SceneObject> Crane_Body;
    sc::Handle<sc::SceneObject> Crane_Base;
    // End local positions, named like the input sign that slides toward them.
    sc::Vector3 CraneLift_Y_Pos_Range_positive;
    sc::Vector3 CraneLift_Y_Pos_Range_negative;
    sc::Vector3 CraneUpperArm_Y_Pos_Range_positive;
    sc::Vector3 CraneUpperArm_Y_Pos_Range_negative;
    sc::Vector3 CraneMiddleArm_Y_Pos_Range_positive;  // not used
    sc::Vector3 CraneMiddleArm_Y_Pos_Range_negative;  // not used
    // End orientations (Euler degrees): the base turns toward "positive" on a negative input,
    // the body the way its input points.
    sc::Vector3 Base_Rotation_Range_positive;
    sc::Vector3 Base_Rotation_Range_negative;
    sc::Vector3 Body_Rotation_Range_positive;
    sc::Vector3 Body_Rotation_Range_negative;
    sc::Vector3 Lift_Y_Pos_Range_positive;  // not used
    sc::Vector3 Lift_Y_Pos_Range_negative;  // not used
    float turningRate = 30;
    float playerSpeed = 0;
    sc::Handle<sc::DrivingComponent> playerCar;  // found on the own object at start
    sc::Handle<sc::SceneObject> Crane_Bucket;    // not used
    sc::Handle<sc::SceneObject> controls;
    sc::Handle<sc::SceneObject> DrillBtn;  // not used
    sc::Handle<sc::AudioSource> LiftSound;
    sc::Handle<sc::AudioSource> BodySound;
    sc::Handle<sc::AudioSource> PositionImpactSound;  // not used
    sc::Handle<sc::AudioSource> ArmSoundUp;
    sc::Handle<sc::AudioSource> ArmSoundDown;
    sc::Handle<sc::AudioSource> BaseSoundUp;
    sc::Handle<sc::AudioSource> BaseSoundDown;
    int controlIndex = 0;  // nothing reads it

    // Only stores `index` in controlIndex.
    void ActiveFeature(int index);

    void Move_Crane_Lift();
    void Move_Crane_UpperArm();
    void Rotate_Body();
    void Rotate_Base();

    void LiftSoundHandler(bool status);
    void ArmSoundUpHandler(bool status);
    void ArmSoundDownHandler(bool status);
    void BodySoundHandler(bool status);
    void BaseSoundUpHandler(bool status);
    void BaseSoundDownHandler(bool status);

protected:
    void start() override;
    void update() override;
};

}  // namespace sitecrew
