// A frame of a working level against the physics step alone of the same scene: a timed Road
// level under the level controller (count-down running), the gameplay HUD and its progress bar,
// one road roller driving over a lane of 60 sand patches, 16 rocks beside the lane. Frames and
// bare physics steps alternate in batches on the one scene, so both see the same world; the
// ratio of their mean times is the game's per-frame cost on top of physics.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

#include "core/game_manager.h"
#include "game_types.h"
#include "level/trov_game_controller.h"
#include "materials/dissolve_sphere.h"
#include "platform/app/app.h"
#include "platform/data/content_files.h"
#include "platform/looks/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/tween/tweens.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr float kStep = 0.02f;  // frame delta = fixed delta: one physics step per frame
constexpr int kRows = 20, kColumns = 3, kRocks = 16;
// The rows run from z = 10 to 10 + 19 * 2.5 = 57.5, so the last patch ends at 58.5. The container,
// the rocks' start and the turning point in keepWorking derive from these values and move with
// them.
constexpr float kRowSpacing = 2.5f, kLaneStart = 10;
constexpr int kPlayedLevel = 6;  // Road 6: the sand-patch vehicle (slot 3), 60 sand patches
constexpr int kRoller = 3;
// One patch more than a lap works: the level never completes, so the scene never freezes.
constexpr float kLeftEachLap = kRows * kColumns + 1;

Json sceneRef(const std::string& id, const char* component = nullptr) {
    Json r = {{"ref", id}};
    if (component) r["component"] = component;
    return r;
}

Json object(const std::string& name, Json components, Json position = {0, 0, 0}) {
    // A braced list of one component is that component under clang: a list either way.
    if (components.is_object()) components = Json::array({std::move(components)});
    return {{"name", name},
            {"id", name},
            {"transform", {{"position", std::move(position)}}},
            {"components", std::move(components)}};
}

// Columns 0, 1 and 2 sit at x = -2, 0 and 2, edge to edge; rows leave a gap of 0.5. keepWorking
// finds the patches again by this row_column name, so both places must build it alike.
Json patchAt(int row, int column) {
    Json p = object("Patch" + std::to_string(row) + "_" + std::to_string(column),
                    {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 0.2, 2}}},
                     {{"type", "MeshRenderer"}, {"mesh", "Plane"}, {"materialName", "Sand"}},
                     {{"type", "DissolveSphere"}}},
                    {(column - 1) * 2.0, 0.1, kLaneStart + row * kRowSpacing});
    p["tag"] = "SandPatch";
    return p;
}

std::string sceneJson() {
    Json objects = Json::array();
    objects.push_back(object("Ground", {{{"type", "GroundCollider"}, {"size", {400, 400}}}}));
    objects.push_back(object("Camera", {{{"type", "FollowCamera"}}}));

    // The HUD: the progress bar the patches move, the count-down text.
    Json bar = object("Bar", Json::array({{{"type", "Image"}, {"fillAmount", 0}}}));
    objects.push_back(object("Progress", Json::array()));
    objects.push_back(bar);
    objects.push_back(object("Timer", Json::array()));
    objects.push_back(object("Timer_txt", {{{"type", "Text"}}}));
    objects.push_back(object("InstructionText", {{{"type", "Text"}}}));
    Json panel = object("InstructionPanel", Json::array());
    panel["active"] = false;
    objects.push_back(panel);
    objects.push_back(object("HUD", {{{"type", "GamePlay"},
                                      {"vehicleCamera", sceneRef("Camera", "FollowCamera")},
                                      {"Progress", sceneRef("Progress")},
                                      {"progressBar", sceneRef("Bar", "Image")}}}));

    // The vehicle slots up to the roller; only the roller is a vehicle.
    Json players = Json::array();
    // Placeholders at x = 50, 60 and 70, off the lane, take indexes 0 to 2 so that the roller
    // lands at index 3.
    for (int i = 0; i < kRoller; ++i) {
        objects.push_back(object("Slot" + std::to_string(i), Json::array(), {50.0 + i * 10, 0, 0}));
        players.push_back({{"PlayerObject", sceneRef("Slot" + std::to_string(i))}});
    }
    // With the roller at y = 0.9 the drum's centre is at 0.7 and it reaches down to at least -0.1,
    // into the patches, which fill y from 0 to 0.2. Its height of 7 exceeds the 6 that the three
    // columns span.
    Json drum =
        object("Drum",
               {{{"type", "CapsuleCollider"},
                 {"isTrigger", true},
                 {"radius", 0.8},
                 {"height", 7},
                 {"direction", 0}},
                {{"type", "AudioSource"}, {"clip", "RollerWork"}, {"loop", true}},
                {{"type", "RollerCollider"}, {"rollerSound", sceneRef("Drum", "AudioSource")}}},
               {0, -0.2, 2});
    Json roller = object("Roller",
                         {{{"type", "RigidBody"}, {"mass", 1200}},
                          {{"type", "BoxCollider"}, {"size", {2.4, 1, 4}}},
                          {{"type", "DrivingComponent"}, {"topSpeedKmh", 40}},
                          {{"type", "CameraSettings"}},
                          {{"type", "MeshRenderer"}}},
                         {0, 0.9, 0});
    roller["children"] = Json::array({drum});
    objects.push_back(roller);
    players.push_back({{"PlayerObject", sceneRef("Roller")}});

    // The work: the lane of patches inside a sand container, rocks on both sides.
    Json container = object(
        "Yard",
        {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {8, 3, kRows * kRowSpacing + 8}}}},
        {0, 1, kLaneStart + kRows * kRowSpacing / 2});
    // The trigger is 20 * 2.5 + 8 = 58 long and centred at z = 35, so it spans 6 to 64 and holds
    // the whole lane with room at both ends.
    container["tag"] = "SandContainer";
    objects.push_back(container);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            objects.push_back(patchAt(row, column));
    // Even rocks stand at x = -6 and odd ones at 6, outside the container's half-width of 4.
    // Integer division pairs them: i = 4 and i = 5 both give z = 10 + 2 * 6 = 22.
    for (int i = 0; i < kRocks; ++i) {
        Json rock = object("Rock" + std::to_string(i),
                           {{{"type", "RigidBody"}, {"mass", 40}},
                            {{"type", "BoxCollider"}, {"size", {0.8, 0.8, 0.8}}},
                            {{"type", "MeshRenderer"}, {"mesh", "Sphere"}}},
                           {i % 2 ? 6.0 : -6.0, 0.4, kLaneStart + (i / 2) * 6.0});
        rock["tag"] = "Rock";
        objects.push_back(rock);
    }

    // The level controller with Road's records; the played one is timed (an hour, so the
    // count-down runs throughout).
    Json levels = Json::array();
    // Levels 1 to 5 fill the list so that level 6 has its place at index 5. Each finish is a child
    // of its level object and so is inactive along with it.
    for (int n = 1; n <= kPlayedLevel; ++n) {
        const std::string name = "RoadLevel" + std::to_string(n);
        Json finish = object(name + "Finish", Json::array());
        Json level = object(name, Json::array());
        level["children"] = Json::array({finish});
        level["active"] = false;
        objects.push_back(level);
        objects.push_back(object(name + "Spawn", Json::array(), {0, 0.9, 0}));
        levels.push_back(
            {{"LevelObject", sceneRef(name)},
             {"PrimaryPlayer", {{"SpawnPoint", sceneRef(name + "Spawn")}}},
             {"Objectives",
              {{{"FinishPoint", sceneRef(name + "Finish")}, {"Instruction", "Flatten the sand"}}}},
             {"isTimeBased", true},
             {"Minutes", 60},
             {"Seconds", 0}});
    }
    Json controller = {{"type", "Trov_GameController"},
                       {"vehicleCamera", sceneRef("Camera", "FollowCamera")},
                       {"Players", players},
                       {"Levels", levels},
                       {"Game_Elements",
                        {{"Timer", sceneRef("Timer")},
                         {"Timer_txt", sceneRef("Timer_txt", "Text")},
                         {"InstructionText", sceneRef("InstructionText", "Text")},
                         {"InstructionPanel", sceneRef("InstructionPanel")}}}};
    Json holder = object("GameController", {controller});
    holder["tag"] = "GameController";
    objects.push_back(holder);
    return Json{{"objects", objects}}.dump();
}

// Owns the app and its data folder. Once constructed, the level is running and the roller is under
// way, so a caller can measure at once; a failed set-up ends the process instead of leaving a
// half-started Site.
class Site {
public:
    Site() {
        folder_ =
            fs::temp_directory_path() / ("sitecrew-frame-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        sc::App::addTypeRegistration(&sitecrew::registerGameTypes);
        auto content = std::make_shared<sc::MemoryContent>();
        content->add("scenes/GamePlay.json", sceneJson());
        content->add("build.json", R"({"scenes": ["GamePlay"]})");
        sc::AppOptions o;
        o.dataDir = folder_;
        o.content = content;
        auto made = sc::App::create(o);
        if (!made) fail(made.error());
        app_ = std::move(made.value());
        // The mode and level live in a singleton outside the scene and have to be set before
        // loadNow and the first frame start the components that depend on them.
        sitecrew::GameManager& game = sitecrew::GameManager::Instance();
        game.SelectedMode = sitecrew::LevelMode::RoadMode;
        game.ModeIndex = 1;
        game.CurrentLevel = kPlayedLevel;
        engine().time().setFixedDeltaTime(kStep);
        auto loaded = engine().scenes().loadNow("GamePlay");
        if (!loaded) fail(loaded.error());
        // Lets the components start, so the calls below act on a level already set up. The sand
        // count is written after it too, replacing whatever start-up put there.
        app_->frame(kStep);
        controller().Resumetime();  // the instruction closed: the count-down runs
        engine().input().setAxis("Vertical", 1);
        sitecrew::GameManager::Instance().NoOfSandPatches = kLeftEachLap;
        for (int i = 0; i < 100; ++i)  // rocks settle, the roller gets going
            frame();
        // A component that fails may only log an error while frames go on, which would give a
        // plausible but meaningless time.
        if (engine().log().count(sc::LogLevel::Error) > 0) {
            for (const auto& line : engine().log().lines())
                if (line.level == sc::LogLevel::Error)
                    std::fprintf(stderr, "%s\n", line.text.c_str());
            fail("the scene logged errors while starting");
        }
    }
    // Members are destroyed only after this body, so the app is reset by hand to be gone before
    // its folder is deleted. The error_code overload keeps a failed delete from throwing out of
    // the destructor.
    ~Site() {
        app_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    sc::Engine& engine() { return app_->engine(); }
    sc::PhysicsWorld& physics() { return engine().module<sc::PhysicsWorld>(); }
    sitecrew::Trov_GameController& controller() {
        auto* c = engine().find("GameController")->getComponent<sitecrew::Trov_GameController>();
        if (!c) fail("no level controller");
        return *c;
    }
    void frame() { app_->frame(kStep); }

    // Between batches, untimed: at the end of the lane the roller goes back to its start and
    // the patches are laid again, so every batch works patches and the level never ends.
    void keepWorking() {
        sc::SceneObject* roller = engine().find("Roller");
        // The turn is at z = 10 + 50 + 5 = 65, past the last patch and the container; until then a
        // call changes nothing. The bare steps move the roller too, so 40 steps, or 0.8 s of
        // motion, pass between two checks.
        if (roller->transform().position().z < kLaneStart + kRows * kRowSpacing + 5) return;
        roller->transform().setPosition({0, 0.9f, 0});
        roller->transform().setRotation(sc::Quaternion::identity());
        if (auto* body = roller->getComponent<sc::RigidBody>()) body->setVelocity({0, 0, 8});
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                // A worked patch may be inactive by now, so the lookup has to reach inactive
                // objects as well.
                sc::SceneObject* p = engine().find(
                    "Patch" + std::to_string(row) + "_" + std::to_string(column), true);
                // A patch dissolved just before the lap ended would still fade out and hide.
                p->getComponent<sitecrew::DissolveSphere>()->stopAllSequences();
                engine().module<sc::Tweens>().killAll(*p);
                // The restoring comes after both stops: a fade still running could write its own
                // dissolve amount over the 0 set here.
                p->setActive(true);
                p->getComponent<sc::Collider>()->setEnabled(true);
                p->getComponent<sc::MeshRenderer>()->setFloat(
                    sitecrew::DissolveSphere::kDissolveAmount, 0);
            }
        // The counters go back together with the patches. 3600 s equals the 60 minutes in the
        // level record, so the two values should change together.
        sitecrew::GameManager::Instance().NoOfSandPatches = kLeftEachLap;
        sitecrew::GameManager::Instance().Objectives = 1;
        controller().LevelTime = 3600;
        ++laps;
    }
    int laps = 0;
    bool frozen() { return engine().time().timeScale() == 0; }

private:
    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "gameplay_frame_bench: %s\n", why.c_str());
        std::abort();
    }
    fs::path folder_;
    std::unique_ptr<sc::App> app_;
};

// Each iteration runs 20 frames and then 20 bare steps, reading the clock only at the batch edges
// so that its cost is spread over 20 calls. Totals over all iterations feed the counters.
void BM_WorkingLevelFrameVsPhysicsStep(benchmark::State& state) {
    Site site;
    sc::PhysicsWorld& physics = site.physics();
    constexpr int kBatch = 20;
    double frameSeconds = 0, stepSeconds = 0;
    long frames = 0, framePhysicsSteps = 0, patchesWorked = 0;
    for (auto _ : state) {
        site.keepWorking();
        // Read after keepWorking, which may set the count back to 61: an earlier reading of 1,
        // minus 58 after the batch, would give -57 patches worked.
        const long patchesBefore =
            static_cast<long>(sitecrew::GameManager::Instance().NoOfSandPatches);
        const auto steps0 = physics.stepCount();
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            site.frame();
        auto t1 = Clock::now();
        // Taken before the bare steps, so steps_per_frame covers only what the frames ran. It
        // should come out near 1; otherwise the ratio no longer compares a frame with the physics
        // it contains.
        framePhysicsSteps += physics.stepCount() - steps0;
        patchesWorked +=
            patchesBefore - static_cast<long>(sitecrew::GameManager::Instance().NoOfSandPatches);
        for (int i = 0; i < kBatch; ++i)
            physics.step(kStep);
        auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        stepSeconds += std::chrono::duration<double>(t2 - t1).count();
        frames += kBatch;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // Both totals are divided by the same count, since each batch has as many bare steps as
    // frames: 0.004 s over 20 frames is 200 us.
    const double frameUs = frameSeconds / frames * 1e6;
    const double stepUs = stepSeconds / frames * 1e6;
    state.counters["frame_us"] = frameUs;
    state.counters["physics_step_us"] = stepUs;
    state.counters["ratio"] = frameUs / stepUs;
    state.counters["steps_per_frame"] = static_cast<double>(framePhysicsSteps) / frames;
    state.counters["patches_per_1k_frames"] = 1000.0 * patchesWorked / frames;
    state.counters["laps"] = site.laps;
    // A time scale of 0 would leave the frames little to do and make the ratio look better than it
    // is.
    if (site.frozen()) state.SkipWithError("the level ended: the frames measured a frozen scene");
}
// UseManualTime makes the library take the value given to SetIterationTime; without it,
// keepWorking and the bare steps would count towards the reported time.
BENCHMARK(BM_WorkingLevelFrameVsPhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
