/*
 * Describes the vehicle types to the shared TypeRegistry, so that they can be handled by name.
 * Each entry ties a string to a public member: fields to data members, ops to methods, and the
 * state callbacks build a JSON snapshot from the readings. The strings are separate from the C++
 * identifiers, so renaming a member does not rename its entry, and a new member stays out of the
 * registry until it is added here.
 */
#include "platform/vehicle/vehicle_types.h"

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/vehicle/camera_settings.h"
#include "platform/vehicle/driving_component.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/player_vehicles.h"

namespace sc {

void registerVehicleTypes() {
    auto& r = TypeRegistry::instance();
    r.enumeration<ControllerType>("ControllerType", {{"Touch", ControllerType::Touch},
                                                     {"Keyboard", ControllerType::Keyboard}});
    // The element type of DrivingComponent's `wheels`, so a wheel's values are described once here
    // and the component only names the list.
    r.record<VehicleWheel>("VehicleWheel")
        .field("position", &VehicleWheel::position)
        .field("radius", &VehicleWheel::radius)
        .field("steers", &VehicleWheel::steers)
        .field("driven", &VehicleWheel::driven)
        .field("suspensionRestLength", &VehicleWheel::suspensionRestLength);

    // Changes to these fields take hold at different times. The suspension, friction and roll
    // values are copied to the wheels on every fixed step, and the force, steering and speed
    // limits are read there too. `wheels` is copied when the vehicle is built, so an edit waits
    // for the next build, and `playerAtStart` is read once, in start().
    r.component<DrivingComponent>("DrivingComponent")
        .field("canControl", &DrivingComponent::canControl)
        .field("throttleAxis", &DrivingComponent::throttleAxis)
        .field("steeringAxis", &DrivingComponent::steeringAxis)
        .field("brakeButton", &DrivingComponent::brakeButton)
        .field("brakeKey", &DrivingComponent::brakeKey)
        .field("handbrakeButton", &DrivingComponent::handbrakeButton)
        .field("wheels", &DrivingComponent::wheels)
        .field("wheelVisuals", &DrivingComponent::wheelVisuals)
        .field("maxMotorForce", &DrivingComponent::maxMotorForce)
        .field("maxBrakeForce", &DrivingComponent::maxBrakeForce)
        .field("maxSteerAngle", &DrivingComponent::maxSteerAngle)
        .field("topSpeedKmh", &DrivingComponent::topSpeedKmh)
        .field("reverseShare", &DrivingComponent::reverseShare)
        .field("coastBrake", &DrivingComponent::coastBrake)
        .field("reverseAllowed", &DrivingComponent::reverseAllowed)
        .field("suspensionStiffness", &DrivingComponent::suspensionStiffness)
        .field("suspensionDamping", &DrivingComponent::suspensionDamping)
        .field("wheelFriction", &DrivingComponent::wheelFriction)
        .field("rollInfluence", &DrivingComponent::rollInfluence)
        .field("playerAtStart", &DrivingComponent::playerAtStart)
        .op("RegisterAsPlayer", &DrivingComponent::registerAsPlayer)
        .op("SetCanControl", &DrivingComponent::setCanControl)
        .op("SilenceSounds", &DrivingComponent::silenceSounds)
        .op("SetSoundsSilenced", &DrivingComponent::setSoundsSilenced)
        .state([](const DrivingComponent& d) {
            // The speeds are computed on the call, while the forces, steering and `controlled` are
            // what the last fixed step left. Reversing straight at 10 km/h reads 10 for speedKmh
            // and -10 for forwardSpeedKmh. A vehicle in the world that is not the player reads a
            // brakeForce of 2000 with the default maxBrakeForce of 8000.
            return nlohmann::json{{"speedKmh", d.speed()},
                                  {"forwardSpeedKmh", d.forwardSpeed()},
                                  {"canControl", d.canControl},
                                  {"isPlayer", d.isPlayer()},
                                  {"controlled", d.controlled()},
                                  {"engineForce", d.engineForce()},
                                  {"brakeForce", d.brakeForce()},
                                  {"steeringAngle", d.steeringAngle()},
                                  {"wheelsOnGround", d.wheelsOnGround()},
                                  {"inWorld", d.inWorld()},
                                  {"silenced", d.soundsSilenced()}};
        });

    // The smoothed pose and the wanted work view are private to the component and have no field
    // here; Snap brings the orbit point and heading to the target at once after a jump.
    r.component<FollowCamera>("FollowCamera")
        .field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("lookAtHeight", &FollowCamera::lookAtHeight)
        .field("positionDamping", &FollowCamera::positionDamping)
        .field("rotationDamping", &FollowCamera::rotationDamping)
        .field("workSideAngle", &FollowCamera::workSideAngle)
        .field("workDistance", &FollowCamera::workDistance)
        .field("workHeight", &FollowCamera::workHeight)
        .field("workDamping", &FollowCamera::workDamping)
        .field("obstacleLayers", &FollowCamera::obstacleLayers)
        .op("Snap", &FollowCamera::snap)
        .state([](const FollowCamera& c) {
            return nlohmann::json{{"hasTarget", c.target.alive()}, {"workBlend", c.workBlend()}};
        });

    // FollowCamera::applySettings() takes distance and height as they are, but a fieldOfView of 0
    // or less leaves the Camera's own value in place.
    r.component<CameraSettings>("CameraSettings")
        .field("distance", &CameraSettings::distance)
        .field("height", &CameraSettings::height)
        .field("fieldOfView", &CameraSettings::fieldOfView)
        .field("camera", &CameraSettings::camera)
        .op("Apply", &CameraSettings::apply);
}

}  // namespace sc
