#pragma once
// What the task-handler tests share: a gameplay scene with the HUD registry, a follow camera, a
// level controller stand-in that notes the game time of each task reported, and a truck that
// carries a task handler with its attachments. Trigger volumes are added per test.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "core/level_controller.h"
#include "game_test_run.h"
#include "level/trov_game_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicle/driving_component.h"
#include "tasks/arrow_look_at.h"
#include "tasks/collision_handler.h"

namespace sitecrew::testing {

// Stands in for the level controller: GameManager reports tasks to it.
class TaskLog : public LevelController {
public:
    std::vector<double> tasks;  // game time of each reported task
    void OnLevelCheck(int reasonIndex) override {
        if (reasonIndex == 0) tasks.push_back(engine().time().time());
    }
    void SwitchPlayer(int, bool) override {}
};

// The HUD, camera and controller; `more` adds objects (each with a leading comma). The level
// controller stays inactive: the tests need only its arrow in use ("LevelArrow", hidden).
inline std::string gameplayScene(const std::string& more) {
    return R"({"objects": [
  {"name": "Camera", "components": [{"type": "FollowCamera"}]},
  {"name": "Controller", "tag": "GameController"},
  {"name": "Fader", "active": false},
  {"name": "FallingCement", "active": false},
  {"name": "Progress", "active": false},
  {"name": "LevelArrow", "active": false, "components": [{"type": "ArrowLookAt"}]},
  {"name": "Level", "active": false, "components": [{"type": "Trov_GameController",
      "arrowIndicator": {"path": "LevelArrow"}}]},
  {"name": "Hud", "components": [{"type": "GamePlay", "vehicleCamera": {"path": "Camera"},
      "trov_GameController": {"path": "Level"},
      "fader": {"path": "Fader"}, "Progress": {"path": "Progress"},
      "fallingCement": {"path": "FallingCement"}, "checkPoint": {"path": "Hud/CheckPoint"},
      "screenFade": {"path": "Hud/FadeSound"}}],
   "children": [
     {"name": "CheckPoint", "components": [{"type": "AudioSource", "clip": "cp", "loop": true}]},
     {"name": "FadeSound", "components": [{"type": "AudioSource", "clip": "fade", "loop": true}]}]})" +
           more + "]}";
}

// A truck with every attachment a reaction or sequence touches, at `x` on the ground plane;
// the attachments named in `without` are left unassigned.
inline std::string truck(const std::string& name, float x,
                         const std::vector<std::string>& without = {}) {
    const std::string p = name + "/";
    const std::pair<const char*, std::string> parts[] = {
        {"TargetArrow", p + "Arrow"},   {"BackSlope", p + "Ramp"},
        {"TrailerSide1", p + "Side"},   {"FrontCleaner", p + "Blade"},
        {"BackContainer", p + "Body"},  {"BackContainerDoor", p + "Body/Door"},
        {"Particles", p + "Dump"},      {"waterObject", p + "Spray"},
        {"CementObject", p + "Cement"}, {"AnimationCrane", "AnimCrane"}};
    std::string fields;
    for (const auto& [field, path] : parts)
        if (std::find(without.begin(), without.end(), field) == without.end())
            fields += std::string(", \"") + field + "\": {\"path\": \"" + path + "\"}";
    return R"(, {"name": ")" + name + R"(", "tag": "Player",
   "transform": {"position": [)" +
           std::to_string(x) + R"(, 0, 0]},
   "components": [
     {"type": "RigidBody", "useGravity": false, "drag": 0.3},
     {"type": "BoxCollider", "size": [2, 2, 2]},
     {"type": "DrivingComponent"},
     {"type": "CameraSettings", "distance": 9, "height": 4},
     {"type": "CollisionHandler")" +
           fields + R"(}],
   "children": [
     {"name": "Arrow", "components": [{"type": "ArrowLookAt"}]},
     {"name": "Ramp", "components": [{"type": "AudioSource", "clip": "ramp", "loop": true}]},
     {"name": "Side"}, {"name": "Blade"},
     {"name": "Body", "children": [{"name": "Door"}]},
     {"name": "Dump", "active": false,
      "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.2, 0.2, 0.2]}]},
     {"name": "Spray", "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false,
                                       "size": [0.2, 0.2, 0.2], "center": [0, 5, 0]}]},
     {"name": "Cement", "active": false}]})";
}

// A static trigger volume with a tag, 4 m wide, at (x, 0, z).
inline std::string volume(const std::string& name, const std::string& tag, float x, float z = 0) {
    return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": [)" +
           std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(]}, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}]})";
}

class HandlerRun : public GameTestRun {
public:
    // Loads the scene and puts the task log on the controller.
    ::testing::AssertionResult load(const std::string& more) {
        auto loaded =
            loadScene(gameplayScene(more + R"(, {"name": "AnimCrane", "active": false})"));
        if (!loaded) return ::testing::AssertionFailure() << log().lines().back().text;
        tasks_ = find("Controller")->addComponent<TaskLog>().handle<TaskLog>();
        GameManager::Instance().Objectives = 100;
        frames(2);
        return ::testing::AssertionSuccess();
    }
    const std::vector<double>& tasks() { return tasks_->tasks; }
    double now() { return engine().time().time(); }

    CollisionHandler& handler(const std::string& vehicle = "Truck") {
        return *component<CollisionHandler>(vehicle);
    }
    sc::RigidBody& body(const std::string& vehicle = "Truck") {
        return *component<sc::RigidBody>(vehicle);
    }
    sc::DrivingComponent& driving(const std::string& vehicle = "Truck") {
        return *component<sc::DrivingComponent>(vehicle);
    }
    bool active(const std::string& path) { return find(path)->activeSelf(); }
    // The arrow the level controller uses now.
    ArrowLookAt* levelArrow() {
        return component<Trov_GameController>("Level")->arrowIndicator.get();
    }
    // Teleports a vehicle (its physics takes the pose over at the next step).
    void place(const std::string& vehicle, float x, float z = 0) {
        find(vehicle)->transform().setPosition({x, 0, z});
        frames(2);
    }

private:
    sc::Handle<TaskLog> tasks_;
};

}  // namespace sitecrew::testing
