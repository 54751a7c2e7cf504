/*
 * Turns the sign of four input axes into motion of the crane's parts and keeps their sounds in
 * step. Each frame every operation reads its axis, sets its sound, and only then looks up its
 * part, so a missing part stops the motion but not the sound. The joints helpers do the easing,
 * fed with the frame time and a rate taken from turningRate. The one state carried between frames
 * here is playerSpeed, which decides whether the body obeys the player.
 */
#include "machines/crane_controller.h"

#include <string>

#include "machines/joint_easing.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/vehicle/driving_component.h"

namespace sitecrew {

// A missing reference is reported but does not stop the component: the operations test their
// handles again each frame, so the remaining parts go on working. The sound sources are not part
// of this check.
void Crane_Controller::start() {
    if (sc::SceneObject* c = controls.get()) c->setActive(true);
    if (sc::DrivingComponent* car = getComponent<sc::DrivingComponent>())
        playerCar = car->handle<sc::DrivingComponent>();

    std::string missing;
    // Gathers all gaps into one log line: with the body and the controls absent, missing becomes
    // "Crane_Body, controls".
    auto need = [&missing](bool present, const char* name) {
        if (!present) missing += missing.empty() ? name : std::string(", ") + name;
    };
    need(Crane_Lift.alive(), "Crane_Lift");
    need(Crane_UpperArm.alive(), "Crane_UpperArm");
    need(Crane_Body.alive(), "Crane_Body");
    need(Crane_Base.alive(), "Crane_Base");
    need(controls.alive(), "controls");
    need(playerCar.alive(), "a DrivingComponent on its object");
    if (!missing.empty())
        engine().log().error("Crane_Controller on " + object().path() + " lacks " + missing);
}

void Crane_Controller::update() {
    Move_Crane_Lift();
    Move_Crane_UpperArm();
    Rotate_Body();
    Rotate_Base();
    // Runs last, so Rotate_Body judges by the speed smoothed in the previous frame. Without a
    // driving component playerSpeed keeps its value, 0 by default, and the body stays operable.
    if (sc::DrivingComponent* car = playerCar.get())
        playerSpeed = joints::smoothSpeed(playerSpeed, car->speed(), engine().time().deltaTime());
}

void Crane_Controller::ActiveFeature(int index) {
    controlIndex = index;
}

void Crane_Controller::Move_Crane_Lift() {
    const int dir = joints::direction(engine().input().axis("CraneLift"));
    // Must come before the early return, or the sound would not be switched off on release.
    LiftSoundHandler(dir != 0);
    if (dir == 0) return;
    engine().log().info(dir < 0 ? kLiftingDown : kLiftingUp);
    if (sc::Transform* part = joints::transformOf(Crane_Lift))
        joints::slideToward(
            *part, dir < 0 ? CraneLift_Y_Pos_Range_negative : CraneLift_Y_Pos_Range_positive,
            joints::approach(engine().time().deltaTime(), turningRate * 0.5f));
}

void Crane_Controller::Move_Crane_UpperArm() {
    const int dir = joints::direction(engine().input().axis("CraneArm"));
    // At most one of the two calls gets true; at rest both get false, and a reversal swaps the
    // sounds within one frame.
    ArmSoundUpHandler(dir > 0);
    ArmSoundDownHandler(dir < 0);
    if (dir == 0) return;
    engine().log().info(dir < 0 ? kLiftingDown : kLiftingUp);
    if (sc::Transform* part = joints::transformOf(Crane_UpperArm))
        joints::slideToward(
            *part,
            dir < 0 ? CraneUpperArm_Y_Pos_Range_negative : CraneUpperArm_Y_Pos_Range_positive,
            joints::approach(engine().time().deltaTime(), turningRate * 0.5f));
}

void Crane_Controller::Rotate_Body() {
    sc::Transform* part = joints::transformOf(Crane_Body);
    const float frameTime = engine().time().deltaTime();
    // The speed guard outranks the input. Returning to rest uses the full turningRate, while
    // operating the body uses half of it: 30 against 15 with the default.
    if (playerSpeed >= joints::kBodyGuardSpeed) {
        if (part)
            joints::turnToward(*part, sc::Vector3{}, joints::approach(frameTime, turningRate),
                               joints::Turn::Spherical);
        BodySoundHandler(false);
        return;
    }
    const int dir = joints::direction(engine().input().axis("CraneBody"));
    BodySoundHandler(dir != 0);
    if (dir == 0 || !part) return;
    joints::turnToward(*part, dir < 0 ? Body_Rotation_Range_negative : Body_Rotation_Range_positive,
                       joints::approach(frameTime, turningRate * 0.5f), joints::Turn::Linear);
}

void Crane_Controller::Rotate_Base() {
    const int dir = joints::direction(engine().input().axis("CraneBase"));
    // The sounds follow the input sign, not the name of the end orientation, which is crossed for
    // the base.
    BaseSoundUpHandler(dir > 0);
    BaseSoundDownHandler(dir < 0);
    if (dir == 0) return;
    if (sc::Transform* part = joints::transformOf(Crane_Base))
        joints::turnToward(*part,
                           dir < 0 ? Base_Rotation_Range_positive : Base_Rotation_Range_negative,
                           joints::approach(engine().time().deltaTime(), turningRate * 0.5f),
                           joints::Turn::Linear);
}

void Crane_Controller::LiftSoundHandler(bool status) {
    joints::switchSound(LiftSound, status);
}
void Crane_Controller::ArmSoundUpHandler(bool status) {
    joints::switchSound(ArmSoundUp, status);
}
void Crane_Controller::ArmSoundDownHandler(bool status) {
    joints::switchSound(ArmSoundDown, status);
}
void Crane_Controller::BodySoundHandler(bool status) {
    joints::switchSound(BodySound, status);
}
void Crane_Controller::BaseSoundUpHandler(bool status) {
    joints::switchSound(BaseSoundUp, status);
}
void Crane_Controller::BaseSoundDownHandler(bool status) {
    joints::switchSound(BaseSoundDown, status);
}

}  // namespace sitecrew
