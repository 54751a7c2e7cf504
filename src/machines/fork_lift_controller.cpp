/*
 * Turns one input axis into fork motion and sound, frame by frame, through the shared joint
 * helpers. Each update reads the axis, sets both sounds, then moves the fork if there is a
 * direction.
 */
#include "machines/fork_lift_controller.h"

#include "machines/joint_easing.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/vehicle/driving_component.h"

namespace sitecrew {

void ForkLift_Controller::start() {
    if (sc::SceneObject* c = controls.get()) c->setActive(true);
    // Without a driving component on this object, playerCar keeps the value it already had.
    if (sc::DrivingComponent* car = getComponent<sc::DrivingComponent>())
        playerCar = car->handle<sc::DrivingComponent>();
    if (!Fork_Lift)
        engine().log().error("ForkLift_Controller on " + object().path() + " lacks Fork_Lift");
}

void ForkLift_Controller::update() {
    Move_Fork_Lift();
}

void ForkLift_Controller::ActiveFeature(int index) {
    controlIndex = index;
}

void ForkLift_Controller::Move_Fork_Lift() {
    const int dir = joints::direction(engine().input().axis("ForkLift"));
    // Both switches come before the early return, so letting the control go silences them.
    BaseSoundUpHandler(dir > 0);
    BaseSoundDownHandler(dir < 0);
    if (dir == 0) return;
    // At the default rate of 30 the factor is 15: a 0.02 s frame covers 0.3 of the way, so from 0
    // toward 2 the fork reaches 0.6, then 1.02.
    if (sc::SceneObject* fork = Fork_Lift.get())
        joints::slideToward(fork->transform(),
                            dir < 0 ? ForkLift_Y_Pos_Range_negative : ForkLift_Y_Pos_Range_positive,
                            joints::approach(engine().time().deltaTime(), turningRate * 0.5f));
}

void ForkLift_Controller::BaseSoundUpHandler(bool status) {
    joints::switchSound(BaseSoundUp, status);
}
void ForkLift_Controller::BaseSoundDownHandler(bool status) {
    joints::switchSound(BaseSoundDown, status);
}

}  // namespace sitecrew
