// Starting a level: the gameplay scene (ten vehicles, 16 House levels of 50 objects each, the
// HUD) loaded and its first frame run, with the level controller (which runs the level's
// set-up, hands control over, destroys the other 15 levels and shows the first objective) and
// without it. Each iteration also unloads the scene of the one before (the 259 objects a started
// level keeps, or all 1024), so the difference slightly understates the controller's share; the
// whole start with the controller is the bound that matters. Compare both in the same run.
// Goal: at most 2 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game_manager.h"
#include "game_types.h"
#include "platform/app/app.h"
#include "platform/data/content_files.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 16;
// Counts the children; with its root a level is 51 objects. So 16 levels make 816 of the scene's
// 1024, and destroying 15 of them removes 765, which leaves 259.
constexpr int kObjectsPerLevel = 50;
constexpr int kVehicles = 10;
constexpr int kPlayedLevel = 8;  // the forklift level: the set-up that touches two vehicles

// Each name in the list is used twice, as a reference on CollisionHandler and as the inactive
// child that its path points to, so one list keeps both in step. With TargetArrow and the root, a
// vehicle comes to 19 objects.
std::string vehiclePrefab() {
    std::string refs, children;
    for (const char* name :
         {"FrontCleaner", "Painter", "Painter_Collider", "Painter_Collider_small", "BridgeSlabs",
          "BridgePillars", "HousePillars", "Bricks", "Cleaner", "StoneObject", "SandObject",
          "WaterTank", "waterObject", "CementTank", "charcoal", "BackSlope", "TrailerSide1"}) {
        refs += std::string(", \"") + name + "\": {\"path\": \"" + name + "\"}";
        children += std::string(", {\"name\": \"") + name + "\", \"active\": false}";
    }
    return R"({"objects": [{"name": "Vehicle", "components": [
        {"type": "RigidBody", "mass": 1200}, {"type": "BoxCollider", "size": [2, 1, 4]},
        {"type": "DrivingComponent"}, {"type": "CameraSettings"},
        {"type": "CollisionHandler", "TargetArrow": {"path": "TargetArrow"})" +
           refs + R"(},
        {"type": "Excavator_Controller", "enabled": false},
        {"type": "ForkLift_Controller", "enabled": false},
        {"type": "Crane_Controller", "enabled": false}],
      "children": [{"name": "TargetArrow", "active": false, "components": [{"type": "ArrowLookAt"}]})" +
           children + "]}]}";
}

std::string levelObject(int level) {
    const std::string n = std::to_string(level);
    std::string children = R"({"name": "Spawn"})";
    for (int k = 0; k < 3; ++k)
        children += R"(, {"name": "Finish)" + std::to_string(k) +
                    R"(", "components": [{"type": "BoxCollider", "isTrigger": true}]})";
    // The 4 are Spawn and the three Finish objects, which leaves 46 props. They stand in rows of
    // ten, with levels 20 apart along z: prop 23 of level 8 is at x = 3, z = 8 * 20 + 2 = 162.
    for (int i = 0; i < kObjectsPerLevel - 4; ++i) {
        children += R"(, {"name": "Prop)" + std::to_string(i) +
                    R"(", "transform": {"position": [)" + std::to_string(i % 10) + ", 0, " +
                    std::to_string(level * 20 + i / 10) + "]}";
        if (i % 5 == 0) children += R"(, "components": [{"type": "BoxCollider"}])";
        children += "}";
    }
    return R"({"name": "Level)" + n + R"(", "active": false, "children": [)" + children + "]}";
}

// The paths must match the names levelObject gives. For level 8, k = 0 points to Level8/Finish0,
// while its instruction reads Objective 1.
std::string levelRecord(int level) {
    const std::string root = "Level" + std::to_string(level);
    std::string objectives;
    for (int k = 0; k < 3; ++k)
        objectives += std::string(k ? ", " : "") + R"({"FinishPoint": {"path": ")" + root +
                      "/Finish" + std::to_string(k) + R"("}, "Instruction": "Objective )" +
                      std::to_string(k + 1) + "\"}";
    return R"({"LevelObject": {"path": ")" + root +
           R"("}, "PrimaryPlayer": {"SpawnPoint": {"path": ")" + root +
           R"(/Spawn"}}, "Objectives": [)" + objectives +
           R"(], "isTimeBased": true, "Minutes": 3, "GiveReward": true,
              "RewardLevels": [{"MinTime": 20, "MaxTime": 100}]})";
}

// The flag decides only whether the GameController object gets its component. The object itself
// stays in both scenes, so both load 1024 objects and differ in nothing but the controller.
std::string gameplayScene(bool withController) {
    std::string players, vehicles, levels, records;
    for (int i = 0; i < kVehicles; ++i) {
        const std::string n = std::to_string(i);
        // Players form a list of their own and take a comma only between entries; vehicles and
        // levels are appended after other objects and so begin with one.
        players +=
            std::string(i ? ", " : "") + R"({"PlayerObject": {"path": "Vehicle)" + n +
            R"("}, "isGameObject": true, "_PlayerControlsObject": {"path": "Canvas/Controls)" + n +
            R"("}})";
        vehicles += R"(, {"name": "Vehicle)" + n +
                    R"(", "prefab": "BenchVehicle", "transform": {"position": [)" +
                    std::to_string(i * 5) + ", 1, -20]}}";
    }
    std::string controls;
    for (int i = 0; i < kVehicles; ++i)
        controls +=
            std::string(i ? ", " : "") + R"({"name": "Controls)" + std::to_string(i) + "\"}";
    // Levels are numbered from 1, so the record of level 8 lands at index 7 of HouseLevelData.
    for (int l = 1; l <= kLevels; ++l) {
        levels += ", " + levelObject(l);
        records += std::string(l > 1 ? ", " : "") + levelRecord(l);
    }
    const std::string controller =
        withController ? R"(, "components": [{"type": "Trov_GameController",
            "vehicleCamera": {"path": "Camera"}, "Players": [)" +
                             players + R"(], "Game_Elements": {"Timer": {"path": "Canvas/Timer"},
            "Timer_txt": {"path": "Canvas/Timer"}, "InstructionText": {"path": "Canvas/Instruction"},
            "InstructionPanel": {"path": "Canvas/Instruction"}}, "HouseLevelData": [)" +
                             records + "]}]"
                       : "";
    return R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera"}, {"type": "FollowCamera"}]},
        {"name": "GameController", "tag": "GameController")" +
           controller + R"(},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Timer", "components": [{"type": "Text"}]},
            {"name": "Instruction", "active": false, "components": [{"type": "Text"}]},
            {"name": "HUD", "components": [{"type": "GamePlay",
                "progressBar": {"path": "Canvas/HUD/Progress/Bar"}, "Progress": {"path": "Canvas/HUD/Progress"}}],
             "children": [{"name": "Progress", "active": false, "children": [
                {"name": "Bar", "components": [{"type": "Image"}]}]}]}, )" +
           controls + "]}" + vehicles + levels + "]}";
}

// One app serves both benchmarks, with both scenes held in memory, so that reading scene files
// from disk is not part of a start.
struct Run {
    fs::path folder =
        fs::temp_directory_path() / ("sitecrew-level-bench-" + std::to_string(::getpid()));
    std::shared_ptr<sc::MemoryContent> content = std::make_shared<sc::MemoryContent>();
    std::unique_ptr<sc::App> app;
    Run() {
        fs::create_directories(folder);
        sc::App::addTypeRegistration(&sitecrew::registerGameTypes);
        content->add("prefabs/BenchVehicle.json", vehiclePrefab());
        content->add("scenes/WithController.json", gameplayScene(true));
        content->add("scenes/WithoutController.json", gameplayScene(false));
        sc::AppOptions o;
        o.dataDir = folder;
        o.content = content;
        auto made = sc::App::create(o);
        if (!made) std::abort();
        app = std::move(made.value());
    }
    ~Run() {
        // The folder must outlive the app that uses it, and members are destroyed only after this
        // body, hence the explicit reset.
        app.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// Built on first use and kept until the program exits. The library may call a benchmark function
// several times to settle the iteration count; this way the app is created once, outside the timed
// loops.
Run& run() {
    static Run r;
    return r;
}

// Loads the scene and runs the frame in which its components start (the controller's start-up
// and the end-of-frame destruction of the other levels).
void startScene(benchmark::State& state, const char* scene) {
    sc::App& app = *run().app;
    for (auto _ : state) {
        // Set again in each iteration, because these values live in a singleton that outlasts the
        // scene and a started level may have changed them.
        sitecrew::GameManager& g = sitecrew::GameManager::Instance();
        g.SelectedMode = sitecrew::LevelMode::HouseMode;
        g.ModeIndex = 3;
        g.CurrentLevel = kPlayedLevel;
        if (!app.engine().scenes().loadNow(scene)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        app.frame(1.0 / 60.0);
    }
    // What the last start left: the kept level's objects and the vehicles, or all 16 levels.
    int objects = 0;
    // Counted after the loop, outside the timing. A total other than 259 with the controller or
    // 1024 without it means the two runs no longer measure what they are compared for.
    app.engine().forEachObject([&](sc::SceneObject&) { ++objects; });
    state.counters["objects"] = objects;
    state.counters["errors"] = app.log().count(sc::LogLevel::Error);
}

void BM_LevelStartWithController(benchmark::State& state) {
    startScene(state, "WithController");
    sitecrew::GameManager& g = sitecrew::GameManager::Instance();
    // A controller that gave up early would look fast, so the values left by the last start are
    // checked. They belong to level 8: another kPlayedLevel needs another check.
    if (g.CurrentPlayer != 8 || !g.ForkLevel)
        state.SkipWithError("the forklift level did not start");
}
BENCHMARK(BM_LevelStartWithController)->Unit(benchmark::kMillisecond);

// CurrentPlayer and ForkLevel are not checked here, since without a controller they may still hold
// what the other benchmark left in the singleton.
void BM_LevelStartWithoutController(benchmark::State& state) {
    startScene(state, "WithoutController");
}
BENCHMARK(BM_LevelStartWithoutController)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
