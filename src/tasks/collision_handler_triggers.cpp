// The task handler's reactions to the tagged trigger volumes it drives into and out of.
#include <string>

#include "core/game_level_data.h"
#include "core/game_manager.h"
#include "level/game_play.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/vehicle/driving_component.h"
#include "tasks/arrow_look_at.h"
#include "tasks/collision_handler.h"

namespace sitecrew {

void CollisionHandler::onTriggerEnter(sc::Collider& other) {
    sc::SceneObject& volume = other.object();
    GameManager& game = GameManager::Instance();
    if (volume.compareTag("ArrowPoint")) {
        // The level controller then shows the next instruction without its pop-up.
        game.ArrowPoint = true;
        game.TaskComplete();
    } else if (volume.compareTag("Open")) {
        engine().log().info("in open");
        OpenTrailerBack();
    } else if (volume.compareTag("WetSand")) {
        setBoxCollider(waterObject ? &waterObject->object() : nullptr, true, "waterObject",
                       "WetSand");
    } else if (volume.compareTag("Parking")) {
        volume.setActive(false);  // a parking spot counts once
        if (GamePlay* hud = GamePlay::Instance())
            hud->PlayCheckpointSound();
        else
            reportMissing("the GamePlay HUD", "the check-point sound");
        engine().log().info(std::to_string(game.CurrentLevel) + "........." +
                            std::string(levelModeName(game.SelectedMode)));
    } else if (volume.compareTag("ParkingCP")) {
        if (GamePlay* hud = GamePlay::Instance())
            hud->PlayCheckpointSound();
        else
            reportMissing("the GamePlay HUD", "the check-point sound");
        game.TaskComplete();
    } else if (volume.compareTag("CraneParking")) {
        // Each of the crane's colliders (its body, the hook's trigger) enters on its own; the
        // crane parks once.
        if (craneParked_) return;
        craneParked_ = true;
        if (auto* vehicle = ownVehicle("CraneParking stop"))
            run(StopVehicle(vehicle->handle<sc::DrivingComponent>(), 4, 1));
        EnableDisableTargetArrow(false);
        run(EnableAnimationCraneWithDelay({}, {}));
    }
}

void CollisionHandler::onTriggerExit(sc::Collider& other) {
    if (!other.object().compareTag("WetSand")) return;
    engine().log().info("getting out");
    setBoxCollider(waterObject ? &waterObject->object() : nullptr, false, "waterObject",
                   "leaving WetSand");
}

}  // namespace sitecrew
