#pragma once
// Runs of the sitecrew command on the game's own content, in-process, and what the autoplay
// tests read back from them: the "won" lines of a mode, the save and the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_line_run.h"
#include "game_types.h"
#include "platform/app/app.h"
#include "tools/autoplay_flags.h"
#include "tools/game_flags.h"

namespace sc::testing {

inline const std::string kGameContent = std::string(SITECREW_SOURCE_DIR) + "/content";

// `sitecrew --headless --content <the game's content> args...`.
inline RunResult runOnGameContent(const std::vector<std::string>& args) {
    static const bool registered = [] {
        sc::App::addTypeRegistration(sitecrew::registerGameTypes);
        sc::addGameRunnerFlags();
        sc::addAutoplayRunnerFlags();
        return true;
    }();
    (void)registered;
    std::vector<std::string> all{"--headless", "--content", kGameContent};
    all.insert(all.end(), args.begin(), args.end());
    return runArguments(all);
}

// A JSON file, or a discarded value when it is missing or broken.
inline nlohmann::json readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// True when the trace holds the analytics event `name`.
inline bool tracedEvent(const std::vector<nlohmann::json>& trace, const std::string& name) {
    for (const auto& line : trace)
        if (line.value("event", "") == "analytics" && line.value("call", "") == "logEvent" &&
            line.dump().find("\"" + name + "\"") != std::string::npos)
            return true;
    return false;
}

// One "<mode> N: won in S s of L s, C coins" line of an autoplay run.
struct LevelWon {
    int level = 0;
    double seconds = 0;
    double limit = 0;
    int coins = 0;
    std::string line;
};

inline std::vector<LevelWon> levelsWon(const std::string& out, const std::string& mode) {
    const std::regex won("^" + mode + R"( (\d+): won in ([0-9.]+) s of (\d+) s, (\d+) coins$)");
    std::vector<LevelWon> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, won))
            found.push_back(
                {std::stoi(m[1]), std::stod(m[2]), std::stod(m[3]), std::stoi(m[4]), line});
    }
    return found;
}

// Every level of a mode won in order, each with at least a fifth of its time left (a person's
// margin) and paid 500 coins; the coins of the run.
inline int expectEveryLevelWonWithTimeToSpare(const std::string& out, const std::string& mode,
                                              int levels) {
    const std::vector<LevelWon> won = levelsWon(out, mode);
    int coins = 0;
    for (std::size_t i = 0; i < won.size(); ++i) {
        EXPECT_EQ(won[i].level, static_cast<int>(i) + 1) << won[i].line;
        EXPECT_LE(won[i].seconds, 0.8 * won[i].limit) << won[i].line;
        EXPECT_EQ(won[i].coins, 500) << won[i].line;
        coins += won[i].coins;
    }
    EXPECT_EQ(static_cast<int>(won.size()), levels) << out;
    return coins;
}

// A whole mode played by the autoplay from a new save in `dir`: the run, the coins of its won
// lines (each level checked as above), the save it left and its trace.
struct ModeRun {
    RunResult run;
    int coins = 0;
    nlohmann::json save;
    std::vector<nlohmann::json> trace;
};

inline ModeRun playModeFromNewSave(const std::filesystem::path& dir, const std::string& mode,
                                   int levels) {
    ModeRun m;
    m.run = runOnGameContent({"--autoplay", mode + ":1-" + std::to_string(levels), "--data-dir",
                              (dir / "data").string(), "--trace", (dir / "trace.jsonl").string()});
    EXPECT_EQ(m.run.code, 0) << m.run.out << m.run.err;
    m.coins = expectEveryLevelWonWithTimeToSpare(m.run.out, mode, levels);
    m.save = readJsonFile(dir / "data" / "SavedGame.json");
    EXPECT_TRUE(m.save.is_object());
    m.trace = readTrace(dir / "trace.jsonl");
    return m;
}

// Every level of a mode played by a solution that does nothing, each from a new save in `dir`:
// each runs out of time and is lost (exit 1, "lost (time up) after L s of L s, 0 coins", the
// failed panel shown). `reported(level, trace)` checks what the mode reports of it.
inline void expectEveryLevelLostWhenLeftAlone(
    const std::filesystem::path& dir, const std::string& mode, int levels,
    const std::function<void(int, const std::vector<nlohmann::json>&)>& reported) {
    const std::string idle = (dir / "idle.json").string();
    std::ofstream(idle) << R"({"about": "does nothing", "steps": []})";
    for (int level = 1; level <= levels; ++level) {
        const std::string n = std::to_string(level);
        SCOPED_TRACE(mode + " " + n);
        const auto run = dir / n;
        RunResult r = runOnGameContent(
            {"--autoplay", mode + ":" + n, "--solution", idle, "--data-dir",
             (run / "data").string(), "--trace", (run / "trace.jsonl").string(), "--dump",
             (run / "dump.json").string(), "--watch", "Canvas/Level Failed"});
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_TRUE(std::regex_search(
            r.out, std::regex("(^|\n)" + mode + " " + n +
                              R"(: lost \(time up\) after (\d+)\.0 s of \2 s, 0 coins\n)")))
            << r.out;
        auto dump = readJsonFile(run / "dump.json");
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["watched"]["Canvas/Level Failed"]["activeInHierarchy"], true);
        reported(level, readTrace(run / "trace.jsonl"));
    }
}

// The check for a mode that reports its failures: "gameplay_<mode>_<N>_failed".
inline std::function<void(int, const std::vector<nlohmann::json>&)> reportsFailure(
    const std::string& mode) {
    return [mode](int level, const std::vector<nlohmann::json>& trace) {
        EXPECT_TRUE(
            tracedEvent(trace, "gameplay_" + mode + "_" + std::to_string(level) + "_failed"));
    };
}

}  // namespace sc::testing
