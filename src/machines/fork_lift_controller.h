#pragma once
// The forklift's fork slides toward one of two authored end positions while the player holds
// "ForkLift" (only the sign counts), with one sound per direction while it moves.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class DrivingComponent;
}  // namespace sc

namespace sitecrew {

class ForkLift_Controller : public sc::Component {
public:
    sc::Handle<sc::SceneObject> Fork_Lift;  // moved along a line in its parent's space
    sc::Vector3 ForkLift_Y_Pos_Range_positive;
    sc::Vector3 ForkLift_Y_Pos_Range_negative;
    sc::Vector3 Lift_Y_Pos_Range_positive;  // not used
    sc::Vector3 Lift_Y_Pos_Range_negative;  // not used
    float turningRate = 30;
    float playerSpeed = 0;                       // not used
    sc::Handle<sc::DrivingComponent> playerCar;  // found on the own object at start
    sc::Handle<sc::SceneObject> Bucket;          // not used
    sc::Handle<sc::SceneObject> controls;
    sc::Handle<sc::AudioSource> BaseSoundUp;    // fork going toward the positive end
    sc::Handle<sc::AudioSource> BaseSoundDown;  // fork going toward the negative end
    int controlIndex = 0;                       // nothing reads it

    // Only stores `index` in controlIndex.
    void ActiveFeature(int index);
    void Move_Fork_Lift();
    void BaseSoundUpHandler(bool status);
    void BaseSoundDownHandler(bool status);

protected:
    void start() override;
    void update() override;
};

}  // namespace sitecrew
