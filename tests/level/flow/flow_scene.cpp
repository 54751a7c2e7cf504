/*
 * Turns a short outline of levels, vehicles and delays into the JSON text of a complete game
 * scene, loads it into a test run and answers questions about the result. Objects are written to
 * one flat list and tied together by id references, and the controller's record collects those
 * references until it is added last. A run first registers small menu scenes and turns analytics
 * on; start() then puts the mode and level into the shared GameManager before load() builds the
 * scene and runs one frame. The queries look objects up by name at the time of the call, so they
 * follow scene changes.
 */
#include "flow_scene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/analytics_reporter.h"
#include "core/game_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace sitecrew::testing {

namespace {

using nlohmann::json;

// A braced list of pairs that begin with a string becomes a JSON object, so this yields {"ref":
// "Camera"} for "Camera". It points at the object itself; the overload below points at one
// component on it.
json ref(const std::string& id) {
    return {{"ref", id}};
}
json ref(const std::string& id, const std::string& component) {
    return {{"ref", id}, {"component", component}};
}

// The name doubles as the id that ref() uses, so it has to be unique in the scene unless the
// caller replaces the id, as the finish points do.
json object(const std::string& name, json components = json::array(), bool active = true) {
    return {
        {"name", name}, {"id", name}, {"active", active}, {"components", std::move(components)}};
}

// The controller's field names do not follow the mode names, so each pair is spelled out. A new
// mode needs its case here, or its records land in "Levels".
const char* listField(LevelMode mode) {
    switch (mode) {
        case LevelMode::RoadMode:
            return "Levels";
        case LevelMode::TunnelMode:
            return "TunnelLevelData";
        case LevelMode::HouseMode:
            return "HouseLevelData";
        case LevelMode::BridgeMode:
            return "BridgeLevelData";
        case LevelMode::RailwayTrack:
            return "NewLevelData";
        case LevelMode::SnowMode:
            return "SnowMode";
    }
    return "Levels";
}

// Cuts the name at "Mode", so "TunnelMode" gives "Tunnel"; a name without it stays whole. The
// prefix keeps ids apart when several modes have a level of the same number.
std::string modePrefix(LevelMode mode) {
    std::string name(GameLevelData::levelModeName(mode));
    const auto cut = name.find("Mode");
    return cut == std::string::npos ? name : name.substr(0, cut);
}

}  // namespace

// The count must not be negative, since the cast would turn it into a huge size.
std::vector<LevelOutline> levels(int n, LevelOutline each) {
    return std::vector<LevelOutline>(static_cast<std::size_t>(n), each);
}

// Adding a value to a JSON list copies it, so each object has to be complete before it is pushed.
// That is why the controller, which gains fields throughout, goes in at the very end.
std::string flowSceneJson(const FlowOutline& outline) {
    json objects = json::array();
    // The order of States matters: a failure reason is an index into it, so reason 0 shows "Time
    // is up" and reason 1 "Drowned".
    json controller = {{"type", "Trov_GameController"},
                       {"GameWinDelay", outline.winDelay},
                       {"GameLooseDelay", outline.looseDelay},
                       {"ReasonBased", outline.reasonBased},
                       {"vehicleCamera", ref("Camera", "FollowCamera")},
                       {"PreviousScene", "MainMenu"},
                       {"NextScene", "GamePlay"},
                       {"ModeDescTxt", ref("ModeDescTxt", "Text")},
                       {"RewardTxt", ref("RewardTxt", "Text")},
                       {"RewardGameCompleteTxt", ref("RewardGameCompleteTxt", "Text")},
                       {"ModeComepltePanel", ref("ModeComepltePanel")},
                       {"RewardPanel", ref("RewardPanel")},
                       {"UnlockEverythingPanel", ref("UnlockEverythingPanel")},
                       {"FX_AudioSource", ref("FX")},
                       {"States", json::array({{{"Icon", "TimeUp"}, {"Reason", "Time is up"}},
                                               {{"Icon", "Water"}, {"Reason", "Drowned"}}})}};

    // json::array is written out so that a single component stays a list of one, whatever the
    // nested braces would be deduced as.
    objects.push_back(object("Camera", json::array({{{"type", "FollowCamera"}}})));
    objects.push_back(object("Reporter", json::array({{{"type", "AnalyticsReporter"}}})));

    // Vehicles: kinematic so they stay where they are put; controls as plain objects.
    json players = json::array();
    for (int i = 0; i < outline.vehicles; ++i) {
        const std::string name = "Vehicle" + std::to_string(i);
        json vehicle = object(name, json::array({{{"type", "RigidBody"}, {"isKinematic", true}},
                                                 {{"type", "BoxCollider"}},
                                                 {{"type", "DrivingComponent"}},
                                                 {{"type", "CameraSettings"}}}));
        // Vehicle0 stands at x = 100 and Vehicle2 at x = 120, well away from the low x values of
        // the spawn points, so a move to a spawn point is easy to tell.
        vehicle["transform"] = {{"position", {100 + i * 10, 0, 0}}};
        objects.push_back(vehicle);
        const std::string controls = "Controls" + std::to_string(i);
        objects.push_back(object(controls));
        players.push_back({{"PlayerObject", ref(name)},
                           {"isGameObject", true},
                           {"_PlayerControlsObject", ref(controls)}});
    }
    controller["Players"] = players;

    for (const auto& [mode, list] : outline.lists) {
        const std::string prefix = modePrefix(mode);
        json records = json::array();
        // Numbers run from 1 to match the names: the second road outline, list[1], becomes
        // "RoadLevel2" with "RoadSpawn2".
        for (std::size_t n = 1; n <= list.size(); ++n) {
            const LevelOutline& l = list[n - 1];
            const std::string levelName = prefix + "Level" + std::to_string(n);
            const std::string spawnName = prefix + "Spawn" + std::to_string(n);
            // Levels start inactive, so one found active was switched on after loading.
            json level = object(levelName, json::array(), false);
            json objectives = json::array();
            for (int k = 1; k <= l.objectives; ++k) {
                // The visible name is just "Finish1" and repeats in every level, so the id carries
                // the level name too, as in "RoadLevel3Finish1".
                const std::string finish = levelName + "Finish" + std::to_string(k);
                json point = object("Finish" + std::to_string(k));
                point["id"] = finish;
                level["children"].push_back(point);
                // Objectives without a text of their own get a numbered one: three objectives with
                // the single instruction "Go" give "Go", "Objective 2" and "Objective 3". Surplus
                // instructions are ignored.
                const auto idx = static_cast<std::size_t>(k - 1);
                objectives.push_back({{"FinishPoint", ref(finish)},
                                      {"Instruction", idx < l.instructions.size()
                                                          ? l.instructions[idx]
                                                          : "Objective " + std::to_string(k)}});
            }
            objects.push_back(level);
            json spawn = object(spawnName);
            // The x position is the level number and the turn is 90 degrees, so a vehicle at (3,
            // 0, 5) was put at the spawn point of level 3.
            spawn["transform"] = {{"position", {static_cast<double>(n), 0, 5}},
                                  {"rotation", {0, 90, 0}}};
            objects.push_back(spawn);
            json record = {{"LevelObject", ref(levelName)},
                           {"PrimaryPlayer", {{"SpawnPoint", ref(spawnName)}}},
                           {"Objectives", objectives},
                           {"isTimeBased", l.timed},
                           {"Minutes", l.minutes},
                           {"Seconds", l.seconds},
                           {"GiveReward", l.giveReward}};
            // Without a band the key is left out altogether, rather than written as an empty list.
            if (l.band)
                record["RewardLevels"] =
                    json::array({{{"MinTime", l.band->first}, {"MaxTime", l.band->second}}});
            records.push_back(record);
        }
        controller[listField(mode)] = records;
    }

    // Panels and texts, all shown at first so the start-up's hiding is visible.
    json dialogues = json::object();
    for (const char* panel : {"LevelComplete", "FinalComplete", "LevelFailed", "GameExit",
                              "PauseMenu", "HelpScreen", "LoadingScreen", "Timer"}) {
        objects.push_back(object(panel));
        dialogues[panel] = ref(panel);
    }
    // These two start hidden, unlike the panels above, so seeing one active proves that it was
    // opened.
    for (const char* panel : {"ReasonObject", "InstructionPanel"}) {
        objects.push_back(object(panel, json::array(), false));
        dialogues[panel] = ref(panel);
    }
    objects.push_back(object("GameOverLogo", json::array({{{"type", "Image"}}})));
    dialogues["GameOverLogo"] = ref("GameOverLogo", "Image");
    for (const char* text : {"GameOverText", "Timer_txt", "InstructionText"}) {
        objects.push_back(object(text, json::array({{{"type", "Text"}}})));
        dialogues[text] = ref(text, "Text");
    }
    controller["Game_Elements"] = dialogues;
    for (const char* text : {"ModeDescTxt", "RewardTxt", "RewardGameCompleteTxt"})
        objects.push_back(object(text, json::array({{{"type", "Text"}}})));
    for (const char* panel : {"ModeComepltePanel", "UnlockEverythingPanel"})
        objects.push_back(object(panel, json::array(), false));
    objects.push_back(object("RewardPanel", json::array({{{"type", "RewardPanel"}}}), false));

    objects.push_back(object("FX", json::array({{{"type", "AudioSource"}}})));
    objects.push_back(object("Music", json::array({{{"type", "AudioSource"}, {"loop", true}}})));
    // A bare object with no audio source: whether it is active is what tests read as the warning
    // sound being on.
    objects.push_back(object("CountDown", json::array(), false));
    controller["SFX_Elements"] = {{"BGMusicLoops", json::array({ref("Music")})},
                                  {"LevelFailedSFX", "LevelFailed"},
                                  {"CountDown", ref("CountDown")}};

    // The extra text is the inside of a JSON object, without the outer braces. Each key replaces
    // the whole value built above: giving "Game_Elements" drops all the panel references instead
    // of merging with them.
    if (!outline.controllerExtra.empty()) {
        const json extra = json::parse("{" + outline.controllerExtra + "}");
        for (auto it = extra.begin(); it != extra.end(); ++it)
            controller[it.key()] = it.value();
    }
    // Runs after everything else has been set, so it can change nested values and has the last
    // word. The controller is copied into its object on the next line.
    if (outline.editController) outline.editController(controller);
    json holder = object("GameController", json::array({controller}));
    holder["tag"] = "GameController";
    objects.push_back(holder);
    return json{{"objects", objects}}.dump();
}

// The outline is kept, not just used once, because load() builds the scene text from it each time.
// The two small scenes give the run something to load when play leaves the level.
FlowRun::FlowRun(FlowOutline outline, sc::testing::TestRun::Options options)
    : outline_(std::move(outline)), run_(std::make_unique<GameTestRun>(std::move(options))) {
    run_->addFile("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
    run_->addFile("scenes/LevelSelection.json", R"({"objects": [{"name": "Selection"}]})");
    // Reports are recorded from the start, without waiting for the service's check.
    AnalyticsReporter::isReady = true;
    engine().module<sc::AnalyticsService>().setCollectionEnabled(true);
}

// The selection has to be in place before load(), which already runs a frame. ModeIndex repeats
// the mode as a number and must be set along with it.
void FlowRun::start(LevelMode mode, int level) {
    GameManager& gm = GameManager::Instance();
    gm.SelectedMode = mode;
    gm.ModeIndex = static_cast<int>(mode);
    gm.CurrentLevel = level;
    load();
}

// Can be called again to reload with whatever GameManager holds by then. A failed load ends only
// this function, so the calling test carries on with the failure recorded.
void FlowRun::load() {
    auto loaded = run_->loadScene(flowSceneJson(outline_), "GamePlay");
    ASSERT_TRUE(loaded) << loaded.error();
    run_->frames(1);
}

// Unlike load(), this runs no frame after loading and takes any scene text.
void FlowRun::preload(std::string_view json, const std::string& name) {
    auto loaded = run_->loadScene(json, name);
    ASSERT_TRUE(loaded) << loaded.error();
}

// Looked up on each call instead of stored, so after a reload it finds the new scene's controller.
Trov_GameController& FlowRun::controller() {
    auto* c = run_->component<Trov_GameController>("GameController");
    EXPECT_NE(c, nullptr);
    return *c;
}

// A missing object counts as inactive, and so does one under an inactive parent. A misspelt name
// therefore satisfies a check for "not active"; exists() tells the two apart.
bool FlowRun::active(std::string_view path) {
    sc::SceneObject* o = run_->find(path);
    return o && !o->isDestroyed() && o->activeInHierarchy();
}

bool FlowRun::exists(std::string_view path) {
    sc::SceneObject* o = run_->find(path);
    return o && !o->isDestroyed();
}

// A missing text gives a marker such as "<no text at Timer_txt>", so a failed comparison names the
// object that was not found.
std::string FlowRun::text(std::string_view path) {
    auto* t = run_->component<sc::Text>(path);
    return t ? t->text : "<no text at " + std::string(path) + ">";
}

std::string FlowRun::activeSceneName() {
    sc::Scene* s = engine().scenes().activeScene();
    return s ? s->name() : "";
}

const std::vector<sc::AnalyticsService::Event>& FlowRun::events() {
    return engine().module<sc::AnalyticsService>().events();
}

// Counts exact names only, over everything recorded since the run was made, including earlier
// loads.
int FlowRun::eventCount(const std::string& name) {
    int n = 0;
    for (const auto& e : events())
        n += e.name == name ? 1 : 0;
    return n;
}

// The number of open objectives is read once, before the loop, because completing tasks may change
// it. Were it to fall by one each time, a loop comparing with the live value would stop after two
// of four.
void FlowRun::completeAll() {
    controller().Resumetime();
    const int open = GameManager::Instance().Objectives;
    for (int i = 0; i < open; ++i)
        GameManager::Instance().TaskComplete();
}

}  // namespace sitecrew::testing
