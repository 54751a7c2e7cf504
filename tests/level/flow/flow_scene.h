#pragma once
// A gameplay scene for the level controller, built from a compact description: the level lists
// of some modes (objectives, time, reward band per level), ten vehicles with their controls, the
// panels, texts and sounds the controller drives, a follow camera and an analytics reporter
// that records (ready from the start).
//
//   FlowRun run({{LevelMode::RoadMode, levels(10)}});
//   run.start(LevelMode::RoadMode, 4);
//   EXPECT_TRUE(run.active("RoadLevel4"));
//
// Names: "<Mode>Level<n>" (with children "Finish<k>"), "<Mode>Spawn<n>", "Vehicle<i>" with
// "Controls<i>", and the panels by their field names ("LevelComplete", "InstructionPanel"...).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/game_level_data.h"
#include "game_test_run.h"
#include "level/trov_game_controller.h"
#include "platform/online/analytics_service.h"

namespace sitecrew::testing {

struct LevelOutline {
    int objectives = 1;
    std::vector<std::string> instructions;  // default "Objective <k>"; shorter lists fill in
    bool timed = false;
    int minutes = 0;
    int seconds = 0;
    bool giveReward = false;
    std::optional<std::pair<int, int>> band;  // MinTime, MaxTime

    LevelOutline withObjectives(int n) const {
        LevelOutline l = *this;
        l.objectives = n;
        return l;
    }
    LevelOutline withInstructions(std::vector<std::string> texts) const {
        LevelOutline l = *this;
        l.objectives = static_cast<int>(texts.size());
        l.instructions = std::move(texts);
        return l;
    }
    // A count-down of that length.
    LevelOutline timedFor(int m, int s) const {
        LevelOutline l = lasting(m, s);
        l.timed = true;
        return l;
    }
    // The level time without a count-down.
    LevelOutline lasting(int m, int s) const {
        LevelOutline l = *this;
        l.minutes = m;
        l.seconds = s;
        return l;
    }
    LevelOutline rewarded() const {
        LevelOutline l = *this;
        l.giveReward = true;
        return l;
    }
    LevelOutline inBand(int minTime, int maxTime) const {
        LevelOutline l = *this;
        l.band = {minTime, maxTime};
        return l;
    }
};

// `n` copies of one level description.
std::vector<LevelOutline> levels(int n, LevelOutline each = {});

struct FlowOutline {
    using Lists = std::vector<std::pair<LevelMode, std::vector<LevelOutline>>>;
    explicit FlowOutline(Lists l) : lists(std::move(l)) {}

    Lists lists;
    int vehicles = 10;
    float winDelay = 1;
    float looseDelay = 1;
    bool reasonBased = true;
    // Extra members of the controller's component object, as JSON text ("\"isDebug\": true").
    std::string controllerExtra;
    // Last changes to the controller's component object (a record's links, say).
    std::function<void(nlohmann::json& controller)> editController;
};

std::string flowSceneJson(const FlowOutline& outline);

// A run with the flow scene loaded as "GamePlay" once start() is called, and empty "MainMenu"
// and "LevelSelection" scenes to leave to.
class FlowRun {
public:
    explicit FlowRun(FlowOutline outline, sc::testing::TestRun::Options options = {});
    FlowRun(FlowOutline::Lists lists) : FlowRun(FlowOutline(std::move(lists))) {}

    // Sets the mode and level in GameManager, loads the scene and runs its first frame.
    void start(LevelMode mode, int level);
    // The first frame only, after the caller prepared GameManager.
    void load();
    // Loads another scene first (persistent managers, say).
    void preload(std::string_view json, const std::string& name);

    GameTestRun& run() { return *run_; }
    sc::Engine& engine() { return run_->engine(); }
    sc::Log& log() { return run_->log(); }
    Trov_GameController& controller();
    // Whether the object exists and is active in the hierarchy.
    bool active(std::string_view path);
    bool exists(std::string_view path);
    std::string text(std::string_view path);
    std::string activeSceneName();
    const std::vector<sc::AnalyticsService::Event>& events();
    // Number of recorded events of that name.
    int eventCount(const std::string& name);

    // Steps frames until `done` holds (at most `limit` seconds); false when it never did.
    template <class F>
    bool stepUntil(F done, double limit = 30) {
        const int frames = static_cast<int>(limit * 60);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            run_->frames(1);
        }
        return done();
    }
    // Resumes the count-down and wins the current level by completing all its objectives.
    void completeAll();

private:
    FlowOutline outline_;
    std::unique_ptr<GameTestRun> run_;
};

}  // namespace sitecrew::testing
