#pragma once
// The gameplay scene the set-up tests share: a level controller (disabled, so only what a test
// calls runs) whose Players holds ten vehicles "Vehicle0".."Vehicle9", each with a rigid body,
// a task handler whose attachments are children named after its fields, the three machine
// controllers, and a controls object "Controls<i>"; and a GamePlay HUD with its progress bar.
#include <string>
#include <vector>

#include "game_test_run.h"
#include "level/game_play.h"
#include "level/trov_game_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace sitecrew::testing {

// The task-handler attachments the set-ups switch, each a child of the vehicle of that name.
inline const std::vector<std::string>& switchedAttachments() {
    static const std::vector<std::string> names = {
        "FrontCleaner", "Painter",       "Painter_Collider", "Painter_Collider_small",
        "BridgeSlabs",  "BridgePillars", "HousePillars",     "Bricks",
        "Cleaner",      "StoneObject",   "SandObject",       "WaterTank",
        "waterObject",  "CementTank",    "charcoal"};
    return names;
}

inline std::string vehiclePrefab() {
    std::string refs, children;
    for (const std::string& name : switchedAttachments()) {
        refs += ", \"" + name + "\": {\"path\": \"" + name + "\"}";
        children += ", {\"name\": \"" + name + "\"}";
    }
    return R"({"objects": [{"name": "Vehicle", "components": [
        {"type": "RigidBody"},
        {"type": "CollisionHandler", "TargetArrow": {"path": "TargetArrow"},
         "BackSlope": {"path": "BackSlope"}, "TrailerSide1": {"path": "TrailerSide1"})" +
           refs + R"(},
        {"type": "Excavator_Controller", "Driller": {"path": "Driller"},
         "ex_bucket": {"path": "ex_bucket"}},
        {"type": "ForkLift_Controller"},
        {"type": "Crane_Controller"}],
      "children": [{"name": "TargetArrow", "components": [{"type": "ArrowLookAt"}]},
                   {"name": "BackSlope"}, {"name": "TrailerSide1"},
                   {"name": "Driller"}, {"name": "ex_bucket"})" +
           children + "]}]}";
}

// `vehicles` entries in Players (the scene always holds ten vehicles); `controller` is extra
// JSON for the controller component (fields after Players).
inline std::string setUpScene(int vehicles = 10, const std::string& controller = "") {
    std::string players, objects;
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        if (i < vehicles)
            players += std::string(i ? ", " : "") + R"({"PlayerObject": {"path": "Vehicle)" + n +
                       R"("}, "isGameObject": true, "_PlayerControlsObject": {"path": "Controls)" +
                       n + R"("}})";
        objects += R"(, {"name": "Vehicle)" + n +
                   R"(", "prefab": "SetUpVehicle"}, {"name": "Controls)" + n + R"("})";
    }
    return R"({"objects": [
        {"name": "GameController", "tag": "GameController", "components": [
            {"type": "Trov_GameController", "enabled": false, "Players": [)" +
           players + "]" + controller + R"(}]},
        {"name": "HUD", "components": [{"type": "GamePlay", "Progress": {"path": "HUD/Progress"},
                                         "progressBar": {"path": "HUD/Progress/Bar"}}],
         "children": [{"name": "Progress", "active": false,
                       "children": [{"name": "Bar", "components": [{"type": "Image"}]}]}]})" +
           objects + "]}";
}

// A test run with the set-up scene loaded.
struct SetUpRun : GameTestRun {
    explicit SetUpRun(int vehicles = 10, const std::string& controllerFields = "") {
        addFile("prefabs/SetUpVehicle.json", vehiclePrefab());
        loaded = static_cast<bool>(loadScene(setUpScene(vehicles, controllerFields), "GamePlay"));
    }
    bool loaded = false;

    Trov_GameController& controller() { return *component<Trov_GameController>("GameController"); }
    sc::SceneObject& vehicle(int i) { return *find("Vehicle" + std::to_string(i)); }
    sc::SceneObject& part(int vehicle, const std::string& name) {
        return *find("Vehicle" + std::to_string(vehicle) + "/" + name);
    }
    sc::SceneObject& controls(int i) { return *find("Controls" + std::to_string(i)); }
    sc::SceneObject& progress() { return *find("HUD/Progress"); }
    sc::Image& bar() { return *component<sc::Image>("HUD/Progress/Bar"); }
};

}  // namespace sitecrew::testing
