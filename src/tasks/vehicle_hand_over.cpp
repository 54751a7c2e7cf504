/*
 * Runs the hand-over straight through on one vehicle, looking up and checking each part by itself,
 * so a missing part costs one log line and not an early return. The camera target is the one step
 * that can move: `order` picks its slot, and exactly one of the two pointCamera calls runs. The
 * short overload takes the camera from the HUD and ends in the same code.
 */
#include "tasks/vehicle_hand_over.h"

#include <string>
#include <string_view>

#include "level/game_play.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/vehicle/camera_settings.h"
#include "platform/vehicle/driving_component.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/player_vehicles.h"

namespace sitecrew {

namespace {

void reportMissing(const sc::SceneObject& vehicle, std::string_view part) {
    vehicle.engine().log().error("Hand-over to '" + vehicle.path() + "': " + std::string(part) +
                                 " is missing, that step skipped");
}

void pointCamera(sc::SceneObject& vehicle, sc::FollowCamera* camera) {
    if (camera)
        camera->setTarget(vehicle.transform());
    else
        reportMissing(vehicle, "the vehicle camera");
}

}  // namespace

void handOverVehicle(sc::SceneObject& vehicle, sc::FollowCamera* camera, HandOverOrder order) {
    if (order == HandOverOrder::CameraTargetFirst) pointCamera(vehicle, camera);

    auto* driving = vehicle.getComponent<sc::DrivingComponent>();
    if (driving) {
        driving->setEnabled(true);
        driving->setCanControl(true);
    } else {
        reportMissing(vehicle, "the driving component");
    }
    if (auto* body = vehicle.getComponent<sc::RigidBody>())
        body->constraints = sc::RigidBodyConstraints::None;
    else
        reportMissing(vehicle, "the rigid body");
    // Reuses the pointer from the first step, so a missing driving component is reported once
    // although two places depend on it.
    if (driving) vehicle.engine().module<sc::PlayerVehicles>().registerPlayerVehicle(*driving);

    if (order == HandOverOrder::CameraTargetFifth) pointCamera(vehicle, camera);

    // A null camera is passed over silently here because pointCamera has already reported it,
    // whichever slot it ran in.
    auto* settings = vehicle.getComponent<sc::CameraSettings>();
    if (!settings)
        reportMissing(vehicle, "the camera settings");
    else if (camera)
        camera->applySettings(*settings);
}

void handOverVehicle(sc::SceneObject& vehicle) {
    GamePlay* hud = GamePlay::Instance();
    if (!hud)
        vehicle.engine().log().error("Hand-over to '" + vehicle.path() + "': no GamePlay HUD");
    handOverVehicle(vehicle, hud ? hud->vehicleCamera.get() : nullptr);
}

}  // namespace sitecrew
