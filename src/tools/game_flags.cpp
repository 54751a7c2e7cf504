/*
 * Connects the game's state to the runner: command line flags pick the mode, level and vehicle
 * slot before the first scene, and the dump and exit code report on the game afterwards.
 * Registration hands the runner a set of hooks. The flag hook binds options to static storage,
 * which the later hook reads back, checks and copies into the GameManager singleton, so parsing
 * must come before applying.
 */
#include "tools/game_flags.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/game_run.h"
#include "core/save_data.h"
#include "core/save_data_json.h"
#include "platform/app/app.h"
#include "tools/runner.h"

namespace sc {

namespace {

using sitecrew::GameManager;
using sitecrew::LevelMode;

// The flags of the run being parsed; cleared each time the flags are added to a command line.
struct GameFlags {
    std::optional<std::string> mode, level, player;
};
// Static storage because the option parser keeps references to these fields and fills them after
// addFlags has returned.
GameFlags& flags() {
    static GameFlags f;
    return f;
}

// Levels per mode, as a new save record counts them.
int levelsOf(LevelMode mode) {
    // A default-constructed record supplies the counts, so a loaded save has no influence on them.
    const sitecrew::SaveData fresh;
    switch (mode) {
        case LevelMode::RoadMode:
            return fresh.TotalRoadLevel;
        case LevelMode::TunnelMode:
            return fresh.TotalTunnelLevel;
        case LevelMode::HouseMode:
            return fresh.TotalHouseLevel;
        case LevelMode::BridgeMode:
            return fresh.TotalBridgeLevel;
        case LevelMode::RailwayTrack:
            return fresh.RailwayModeLevel;
        case LevelMode::SnowMode:
            return fresh.TotalSnowModeLevel;
    }
    // A mode outside the cases has no levels, so each --level value fails the range check.
    return 0;
}

Result<void> applyFlags(App&) {
    const GameFlags& f = flags();
    GameManager& game = GameManager::Instance();
    // Without --mode, the level is checked against the mode already selected.
    LevelMode mode = game.SelectedMode;
    if (f.mode) {
        auto parsed = sitecrew::GameLevelData::parseLevelMode(*f.mode);
        if (!parsed)
            return Error{"--mode " + *f.mode +
                         ": expected a mode name (RoadMode, TunnelMode, HouseMode, BridgeMode, "
                         "RailwayTrack, SnowMode) or its number 1 to 6"};
        mode = *parsed;
    }
    std::optional<int> level, player;
    if (f.level) {
        level = parseWhole(*f.level);
        // With 20 levels in the mode, 1 and 20 pass while 0, 21 and text that is no whole number
        // are refused.
        if (!level || *level < 1 || *level > levelsOf(mode))
            return Error{"--level " + *f.level + ": expected a level from 1 to " +
                         std::to_string(levelsOf(mode)) + " of " +
                         std::string(sitecrew::GameLevelData::levelModeName(mode))};
    }
    if (f.player) {
        player = parseWhole(*f.player);
        if (!player || *player < 0)
            return Error{"--player " + *f.player + ": expected a vehicle slot, 0 or more"};
    }
    // Set only after every flag checked out: a bad flag changes nothing.
    if (f.mode) {
        // The mode is held twice, as the enum and as its number, so both are written together.
        game.SelectedMode = mode;
        game.ModeIndex = static_cast<int>(mode);
    }
    if (level) game.CurrentLevel = *level;
    if (player) game.CurrentPlayer = *player;
    return {};
}

nlohmann::ordered_json gameJson(const GameManager& g) {
    return {{"Initialized", g.Initialized},
            {"CurrentLevel", g.CurrentLevel},
            {"CurrentPlayer", g.CurrentPlayer},
            {"RocksNeedToClear", g.RocksNeedToClear},
            {"NoOfSandPatches", g.NoOfSandPatches},
            {"NoOfRoadPatches", g.NoOfRoadPatches},
            {"dividerBar", g.dividerBar},
            {"GameStatus",
             g.GameStatus ? nlohmann::ordered_json(*g.GameStatus) : nlohmann::ordered_json()},
            {"Objectives", g.Objectives},
            {"SessionAd", g.SessionAd},
            {"ForkLevel", g.ForkLevel},
            {"ArrowPoint", g.ArrowPoint},
            {"ModeIndex", g.ModeIndex},
            {"SelectedMode", std::string(sitecrew::GameLevelData::levelModeName(g.SelectedMode))}};
}

void addToDump(App&, nlohmann::ordered_json& dump) {
    dump["game"] = gameJson(GameManager::Instance());
    const auto& save = sitecrew::SaveData::Instance;
    // The entry is written as null when no save record exists, so the key is present either way.
    dump["save"] = save ? sitecrew::toJson(*save) : nlohmann::ordered_json();
}

void addFlags(CLI::App& cli) {
    // Values from an earlier command line would otherwise still count as given flags.
    flags() = {};
    GameFlags& f = flags();
    cli.add_option("--mode", f.mode,
                   "Selected mode before the first scene: a LevelMode name or 1-6");
    cli.add_option("--level", f.level, "Current level before the first scene (1-based)");
    cli.add_option("--player", f.player, "Vehicle slot in control before the first scene");
}

}  // namespace

void addGameRunnerFlags() {
    // The static's initializer runs once, so calling this again does not register the hooks twice.
    static const bool added = [] {
        RunnerExtension ext;
        ext.addFlags = addFlags;
        ext.beforeFirstScene = applyFlags;
        ext.addToDump = addToDump;
        // Progress that could not be saved is no normal end, whatever else the run did.
        ext.exitCode = [](App&) { return sitecrew::GameRun::failedSaves() > 0 ? 3 : 0; };
        addRunnerExtension(std::move(ext));
        return true;
    }();
    (void)added;
}

std::optional<int> parseWhole(std::string_view text) {
    int n = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus sign or space: "-3" gives -3, so callers check
    // the range themselves, while "+3" gives nothing. A number too large for int sets ec. Stopping
    // short of the end means other characters follow.
    auto [p, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc{} || p != end) return std::nullopt;
    return n;
}

}  // namespace sc
