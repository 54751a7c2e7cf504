/*
 * Adds the --autoplay and --solution flags to the runner and turns the chosen levels into a
 * session that plays them. The runner's hooks share one static state: addFlags clears it and binds
 * the options to it, start checks the choice and creates the session, and the remaining hooks look
 * at that session. Without a session they answer with neutral values. All the solutions are read
 * and parsed before the session exists, so a broken file is reported at the start and not halfway
 * through a run.
 */
#include "tools/autoplay_flags.h"

#include "tools/game_flags.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "core/save_data.h"
#include "core/scenes.h"
#include "platform/app/app.h"
#include "platform/services/file_io.h"
#include "tools/runner.h"

namespace sc {

namespace {

using sitecrew::LevelMode;

// One row per mode. The name is what the user types, the folder under solutions and the word used
// in error messages, so changing it affects all three.
struct ModeEntry {
    const char* name;
    LevelMode mode;
    int sitecrew::SaveData::*levels;  // the mode's level count in a new save record
};
// kAllOrder refers to these rows by index, for example 4 for railway. Add new rows at the end, or
// update those indexes too.
constexpr ModeEntry kModes[] = {
    {"road", LevelMode::RoadMode, &sitecrew::SaveData::TotalRoadLevel},
    {"tunnel", LevelMode::TunnelMode, &sitecrew::SaveData::TotalTunnelLevel},
    {"house", LevelMode::HouseMode, &sitecrew::SaveData::TotalHouseLevel},
    {"bridge", LevelMode::BridgeMode, &sitecrew::SaveData::TotalBridgeLevel},
    {"railway", LevelMode::RailwayTrack, &sitecrew::SaveData::RailwayModeLevel},
    {"snow", LevelMode::SnowMode, &sitecrew::SaveData::TotalSnowModeLevel},
};

// `all` plays the modes in the order a player opens them, Road -> Railway track -> House ->
// Bridge, then the Tunnel (outside that chain), and Snow last: its last level ends the game.
constexpr int kAllOrder[] = {0, 4, 2, 3, 1, 5};

// Reads the count from a default-constructed record, so the limit does not depend on the player's
// saved progress.
int levelCount(const ModeEntry& m) {
    const sitecrew::SaveData fresh;
    return fresh.*(m.levels);
}

// Level 7 of road gives solutions/road/07.json under the content directory. The padding is a
// minimum width, so level 100 gives 100.json.
std::filesystem::path solutionPath(const std::string& contentDir, const ModeEntry& m, int level) {
    // Sixteen bytes hold the largest int, ten digits, plus ".json" and the terminator.
    char name[16];
    std::snprintf(name, sizeof name, "%02d.json", level);
    return std::filesystem::path(contentDir) / "solutions" / m.name / name;
}

Result<AutoplayLevel> loadLevel(const ModeEntry& m, int level, const std::string& file) {
    // 16 << 20 is 16,777,216 bytes, the size limit handed to the reader.
    constexpr std::size_t kMaxSolutionBytes = 16 << 20;
    auto text = readTextFileUpTo(file, kMaxSolutionBytes);
    if (!text)
        return Error{"--autoplay " + std::string(m.name) + ":" + std::to_string(level) +
                     ": cannot read the solution file " + file + " (" + text.error() + ")"};
    auto solution = parseAutoplaySolution(*text, file);
    if (!solution) return Error{solution.error()};
    return AutoplayLevel{m.mode, m.name, level, levelCount(m), std::move(*solution)};
}

// The flags and the session of the run being parsed; cleared each time the flags are added.
struct AutoplayState {
    std::string choice, solution;
    std::unique_ptr<AutoplaySession> session;
};
// The options keep references to the strings in this object, so it must stay at one address.
// Clearing it assigns new contents and leaves the object in place.
AutoplayState& state() {
    static AutoplayState s;
    return s;
}

// Clearing first keeps a choice or session from an earlier run out of this one. The exclusions
// cover only flags that are already registered, because a missing one is looked up as null and
// skipped.
void addFlags(CLI::App& cli) {
    state() = {};
    auto* autoplay = cli.add_option("--autoplay", state().choice,
                                    "Play levels from their solutions: MODE:N, MODE:A-B or all "
                                    "(modes: road, tunnel, house, bridge, railway, snow)");
    cli.add_option("--solution", state().solution,
                   "Solution file for a single --autoplay level (instead of the content's)");
    // The autoplay chooses the scene and the level itself.
    for (const char* other : {"--scene", "--mode", "--level"})
        if (CLI::Option* o = cli.get_option_no_throw(other)) autoplay->excludes(o);
}

// Having no --autoplay is a success that leaves the session empty, which the other hooks take as a
// normal run.
Result<void> start(App& app) {
    AutoplayState& s = state();
    if (s.choice.empty()) {
        if (!s.solution.empty()) return Error{"--solution needs --autoplay MODE:N"};
        return {};
    }
    auto levels = autoplayLevels(s.choice, app.options().contentDir.string(), s.solution);
    if (!levels) return Error{levels.error()};
    s.session = std::make_unique<AutoplaySession>(std::move(*levels), s.choice == "all");
    s.session->prepare();
    return {};
}

}  // namespace

// The two forms treat a missing file differently: "all" skips that level, while an explicit level
// or range fails on it. In both, the first file that cannot be loaded ends the call with its error
// and no partial list is returned.
Result<std::vector<AutoplayLevel>> autoplayLevels(const std::string& choice,
                                                  const std::string& contentDir,
                                                  const std::string& solutionFile) {
    std::vector<AutoplayLevel> levels;
    const std::string flag = "--autoplay " + choice;
    if (choice == "all") {
        if (!solutionFile.empty()) return Error{"--solution needs a single --autoplay level"};
        for (int index : kAllOrder) {
            const ModeEntry& m = kModes[index];
            for (int n = 1; n <= levelCount(m); ++n) {
                const auto path = solutionPath(contentDir, m, n);
                if (!std::filesystem::is_regular_file(path)) continue;
                auto level = loadLevel(m, n, path.string());
                if (!level) return Error{level.error()};
                levels.push_back(std::move(*level));
            }
        }
        if (levels.empty())
            return Error{flag + ": no solution files under " + contentDir + "/solutions"};
        return levels;
    }
    // Without a colon, substr takes the whole text, so "road" would still match a mode. The check
    // below must therefore reject a missing colon before colon + 1 is used.
    const auto colon = choice.find(':');
    const std::string modeName = choice.substr(0, colon);
    const ModeEntry* mode = nullptr;
    for (const ModeEntry& m : kModes)
        if (modeName == m.name) mode = &m;
    if (!mode || colon == std::string::npos)
        return Error{flag +
                     ": expected MODE:N, MODE:A-B or all (modes: road, tunnel, house, bridge, "
                     "railway, snow)"};
    const std::string range = choice.substr(colon + 1);
    const auto dash = range.find('-');
    // "3" has no dash, so first and last are both 3; "2-5" gives 2 and 5.
    auto first = parseWhole(range.substr(0, dash));
    auto last = dash == std::string::npos ? first : parseWhole(range.substr(dash + 1));
    const int count = levelCount(*mode);
    // Both parses are tested before they are dereferenced. The three comparisons together keep the
    // whole range within 1 to count.
    if (!first || !last || *first < 1 || *last > count || *first > *last)
        return Error{flag + ": expected levels from 1 to " + std::to_string(count) + " of " +
                     mode->name + " (N or A-B)"};
    // Compares the numbers and not the text, so "4-4" counts as a single level.
    if (!solutionFile.empty() && *first != *last)
        return Error{"--solution needs a single --autoplay level, not " + range};
    for (int n = *first; n <= *last; ++n) {
        const std::string path =
            solutionFile.empty() ? solutionPath(contentDir, *mode, n).string() : solutionFile;
        auto level = loadLevel(*mode, n, path);
        if (!level) return Error{level.error()};
        levels.push_back(std::move(*level));
    }
    return levels;
}

// The static guard adds the extension once, however often this is called. The hooks capture
// nothing and read state() when they run, because the session is created after they are installed.
void addAutoplayRunnerFlags() {
    static const bool added = [] {
        RunnerExtension ext;
        ext.addFlags = addFlags;
        ext.beforeFirstScene = start;
        ext.firstScene = [] {
            return state().session ? std::string(sitecrew::sceneName(sitecrew::Scenes::GamePlay))
                                   : std::string();
        };
        ext.drivesRun = [] { return state().session != nullptr; };
        // Without a session this returns true before the pointer is used; otherwise the session's
        // own answer is passed on.
        ext.beforeFrame = [](App& app, std::ostream& out) {
            return !state().session || state().session->beforeFrame(app, out);
        };
        ext.exitCode = [](App&) { return state().session ? state().session->exitCode() : 0; };
        addRunnerExtension(std::move(ext));
        return true;
    }();
    (void)added;
}

}  // namespace sc
