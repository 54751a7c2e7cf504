#pragma once
// The driving component: one per vehicle, on the object that carries the vehicle's dynamic
// RigidBody (the chassis). It drives that body as a Bullet ray-cast vehicle: each wheel is a ray
// with a spring, engine force, brake and side friction.
//
// Input. While `canControl` is set AND this vehicle is the registered player vehicle
// (PlayerVehicles), each physics step reads the engine's input:
//   throttle   axis `throttleAxis` (default "Vertical", -1..1)
//   steering   axis `steeringAxis` (default "Horizontal", -1..1, +1 turns right) x maxSteerAngle
//   brake      button `brakeButton` ("Brake") or key `brakeKey` ("Space"): full brakes
//   handbrake  button `handbrakeButton` ("Handbrake"): full brakes on the wheels that do not steer
// Throttle against the direction of travel brakes first; from (nearly) standing, a negative
// throttle reverses when `reverseAllowed` (up to `reverseShare` of the top speed), else it holds
// with the brakes. Above `topSpeedKmh` the engine gives no force. With no throttle a controlled
// vehicle rolls to a stop against `coastBrake` (a share of maxBrakeForce, 0.2 by default: clearly
// slowing, so a released pedal is a stop, not a long roll). Otherwise (control cleared, or another
// vehicle is the player) the input is ignored: no engine force, steering straight, and a gentle
// hold brake (25% of maxBrakeForce), so a parked vehicle comes to rest and stays there instead of
// rolling away.
//
// Life. The vehicle runs with the physics world (updated at the start of each physics step,
// before Bullet integrates) while the component is enabled and active, and leaves it when it is
// disabled, deactivated or destroyed: a disabled driving component leaves just the chassis body,
// resting on its colliders. It also pauses while the body is kinematic, disabled or destroyed
// (nothing to drive) and picks the body up again when it can. Without a RigidBody on its object it
// logs one error and drives nothing.
//
// Wheel rays meet every solid collider except the chassis' own, never triggers (the layer matrix
// does not filter them).
//
// Wheels: `wheels` as authored; an empty list means four wheels made from the first BoxCollider
// on the object (front pair steers, rear pair driven, see defaultWheels()); with neither, an
// error is logged and there is no vehicle. `wheelVisuals[i]` (optional, may be shorter than the
// wheel list) is a wheel model whose local rotation follows wheel i: its authored rotation, then
// spun about its axle by the wheel's roll and turned about the vehicle's up by its steering.
//
// Readings: speed() is the chassis speed in km/h, never negative (also when reversing);
// forwardSpeed() is signed along the vehicle's forward.
// Sounds: silenceSounds() stops and mutes every AudioSource on the vehicle and its children;
// setSoundsSilenced(false) unmutes the ones it muted (they stay stopped until played).
#include <memory>
#include <string>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/vehicle/vehicle_wheel.h"

class btRaycastVehicle;
class btVehicleRaycaster;
class btRigidBody;

namespace sc {

class RigidBody;
class AudioSource;

class DrivingComponent : public Component {
public:
    DrivingComponent();
    ~DrivingComponent() override;

    // Scene fields.
    bool canControl = true;
    std::string throttleAxis = "Vertical";
    std::string steeringAxis = "Horizontal";
    std::string brakeButton = "Brake";
    std::string brakeKey = "Space";
    std::string handbrakeButton = "Handbrake";
    std::vector<VehicleWheel> wheels;
    std::vector<Handle<Transform>> wheelVisuals;
    float maxMotorForce = 6000;  // N, shared by the driven wheels
    float maxBrakeForce = 8000;  // N, shared by all wheels
    float maxSteerAngle = 30;    // degrees
    float topSpeedKmh = 60;
    float coastBrake = 0.2f;  // 0..1 of maxBrakeForce with no throttle
    bool reverseAllowed = true;
    float reverseShare = 0.5f;       // reverse top speed, of the forward one
    float suspensionStiffness = 30;  // per unit of chassis mass (Bullet's convention)
    float suspensionDamping = 3;
    float wheelFriction = 2;     // tyre grip: friction force over wheel load
    float rollInfluence = 0.1f;  // 0: side forces never roll the chassis, 1: fully
    bool playerAtStart = false;  // registers itself as the player vehicle when it starts

    // Readings.
    float speed() const;         // km/h, >= 0
    float forwardSpeed() const;  // km/h, negative when reversing
    bool isPlayer() const;
    // Whether this step's input came from the player (control flag set and the player vehicle).
    bool controlled() const { return controlled_; }
    float engineForce() const { return engineForce_; }  // N, all driven wheels, signed
    float brakeForce() const { return brakeForce_; }    // N, all wheels
    float steeringAngle() const { return steerDeg_; }   // degrees, + is right
    bool inWorld() const { return vehicle_ != nullptr; }
    int wheelsOnGround() const;
    // The wheels in use: `wheels`, or the defaults made from the box collider.
    const std::vector<VehicleWheel>& activeWheels() const { return built_; }
    // The Bullet vehicle while it is in the world (null otherwise). Valid for the current call.
    btRaycastVehicle* bulletVehicle() const { return vehicle_.get(); }

    // Operations.
    void registerAsPlayer();
    void setCanControl(bool on) { canControl = on; }
    void silenceSounds() { setSoundsSilenced(true); }
    void setSoundsSilenced(bool silenced);
    bool soundsSilenced() const { return silenced_; }

    // Four wheels for a chassis box (centre and size in metres, vehicle frame): at the corners
    // of its bottom face, radius a third of its height (at most a quarter of its length), front
    // pair (+z) steering, rear pair driven.
    static std::vector<VehicleWheel> defaultWheels(Vector3 boxCenter, Vector3 boxSize);

protected:
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool build();     // into the physics world; false when it cannot
    void teardown();  // out of the physics world
    bool chassisValid() const;
    void tune();   // suspension and tyre fields onto the wheels
    void drive();  // this step's engine, brake and steering
    void poseWheelVisuals();

    Handle<RigidBody> body_;
    btRigidBody* chassis_ = nullptr;  // the body the vehicle was built on; owned by the RigidBody
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    int listener_ = 0;  // the physics world's pre-step listener that updates the vehicle
    std::vector<VehicleWheel> built_;
    std::vector<Quaternion> visualRest_;  // the wheel models' authored local rotations
    bool reportedMissing_ = false;
    bool controlled_ = false;
    float engineForce_ = 0, brakeForce_ = 0, steerDeg_ = 0;
    bool silenced_ = false;
    std::vector<Handle<AudioSource>> mutedByUs_;
};

}  // namespace sc
