#pragma once
// Scene-data registration of the vehicle module:
//   enum ControllerType (Touch, Keyboard); record VehicleWheel (position, radius, steers, driven,
//   suspensionRestLength);
//   DrivingComponent: fields canControl, throttleAxis, steeringAxis, brakeButton, brakeKey,
//     handbrakeButton, wheels, wheelVisuals, maxMotorForce, maxBrakeForce, maxSteerAngle,
//     topSpeedKmh, reverseAllowed, suspensionStiffness, suspensionDamping, wheelFriction,
//     rollInfluence, playerAtStart; ops RegisterAsPlayer, SetCanControl(bool), SilenceSounds,
//     SetSoundsSilenced(bool); state speedKmh, forwardSpeedKmh, canControl, isPlayer,
//     controlled, engineForce, brakeForce, steeringAngle, wheelsOnGround, inWorld, silenced;
//   FollowCamera: fields target, distance, height, lookAtHeight, positionDamping,
//     rotationDamping; op Snap; state hasTarget;
//   CameraSettings: fields distance, height, fieldOfView, camera; op Apply.
namespace sc {

void registerVehicleTypes();

}  // namespace sc
