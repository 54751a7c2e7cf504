// The Bridge mode on the game's own content, played in-process by the autoplay: the whole mode
// from a new save, every timed level left alone, and a truck driven off the bank into the river.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "command_line_run.h"
#include "game_types.h"
#include "platform/app/app.h"
#include "tools/autoplay_flags.h"
#include "tools/game_flags.h"
#include "tools/runner.h"

namespace {

const std::string kContent = std::string(SITECREW_SOURCE_DIR) + "/content";

using sc::testing::readTrace;
using sc::testing::RunResult;

RunResult runSitecrew(const std::vector<std::string>& args) {
    static const bool registered = [] {
        sc::App::addTypeRegistration(sitecrew::registerGameTypes);
        sc::addGameRunnerFlags();
        sc::addAutoplayRunnerFlags();
        return true;
    }();
    (void)registered;
    std::vector<std::string> all{"--headless", "--content", kContent};
    all.insert(all.end(), args.begin(), args.end());
    return sc::testing::runArguments(all);
}

std::filesystem::path scratch(const std::string& name) {
    return sc::testing::emptyFolder("sitecrew-bridge-" + name);
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

bool tracedEvent(const std::vector<nlohmann::json>& trace, const std::string& name) {
    for (const auto& line : trace)
        if (line.value("event", "") == "analytics" && line.value("call", "") == "logEvent" &&
            line.value("name", "") == name)
            return true;
    return false;
}

// A field of the watched object's component in a dump, or null.
nlohmann::json watchedField(const nlohmann::json& dump, const std::string& path,
                            const std::string& type, const std::string& field) {
    for (const auto& c : dump["watched"][path]["components"])
        if (c["type"] == type) return c["fields"].value(field, nlohmann::json());
    return nullptr;
}

TEST(BridgeModeRun, WinsEveryLevelWithTimeToSpareAndOpensTheSnowMode) {
    auto dir = scratch("mode");
    RunResult r = runSitecrew({"--autoplay", "bridge:1-10", "--data-dir", (dir / "data").string(),
                               "--trace", (dir / "trace.jsonl").string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;

    const std::regex won(R"(^bridge (\d+): won in ([0-9.]+) s of (\d+) s, (\d+) coins$)");
    std::istringstream lines(r.out);
    int level = 0, coins = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, won)) continue;
        EXPECT_EQ(std::stoi(m[1]), ++level);
        // A person gets a margin: the autoplay leaves at least a fifth of the time.
        EXPECT_LE(std::stod(m[2]), 0.8 * std::stod(m[3])) << line;
        EXPECT_GT(std::stoi(m[4]), 0) << line;
        coins += std::stoi(m[4]);
    }
    EXPECT_EQ(level, 10) << r.out;
    EXPECT_NE(r.out.find("bridge: mode complete"), std::string::npos) << r.out;

    auto save = readJson(dir / "data" / "SavedGame.json");
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("BridgeLevel", 0), 10);
    EXPECT_EQ(save.value("UnlockSnowMode", false), true);
    EXPECT_EQ(save.value("Coins", -1), coins);
    EXPECT_TRUE(tracedEvent(readTrace(dir / "trace.jsonl"), "gameplay_bridge_10_completed"));
}

TEST(BridgeModeRun, EveryTimedLevelLeftAloneIsLostWhenTheTimerRunsOut) {
    auto dir = scratch("idle");
    std::ofstream(dir / "idle.json") << R"({"about": "does nothing", "steps": []})";
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("bridge " + std::to_string(level));
        const auto run = dir / std::to_string(level);
        RunResult r =
            runSitecrew({"--autoplay", "bridge:" + std::to_string(level), "--solution",
                         (dir / "idle.json").string(), "--data-dir", (run / "data").string(),
                         "--trace", (run / "trace.jsonl").string(), "--dump",
                         (run / "dump.json").string(), "--watch", "Canvas/Level Failed"});
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_TRUE(std::regex_search(
            r.out, std::regex("(^|\n)bridge " + std::to_string(level) +
                              R"(: lost \(time up\) after (\d+)\.0 s of \2 s, 0 coins\n)")))
            << r.out;
        auto dump = readJson(run / "dump.json");
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["watched"]["Canvas/Level Failed"]["activeInHierarchy"], true);
        EXPECT_TRUE(tracedEvent(readTrace(run / "trace.jsonl"),
                                "gameplay_bridge_" + std::to_string(level) + "_failed"));
    }
}

TEST(BridgeModeRun, DrivingOffTheBankIntoTheRiverLosesWithTheHazardReason) {
    auto dir = scratch("river");
    // Bridge 2's yard road meets the river road at the bank; straight on is the river.
    std::ofstream(dir / "river.json") << R"({"about": "straight on into the river",
        "steps": [{"wait": 1.0}, {"drive": [[0, -20], [0, 10], [0, 30]], "stop": false}]})";
    const std::string icon = "Canvas/Level Failed/Window/Reason/Icon";
    const std::string text = "Canvas/Level Failed/Window/Reason/Text";
    RunResult r =
        runSitecrew({"--autoplay", "bridge:2", "--solution", (dir / "river.json").string(),
                     "--data-dir", (dir / "data").string(), "--trace",
                     (dir / "trace.jsonl").string(), "--dump", (dir / "dump.json").string(),
                     "--watch", "Canvas/Level Failed", "--watch", icon, "--watch", text});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    // Lost well before the clock ran out, and not for the time.
    EXPECT_TRUE(std::regex_search(
        r.out,
        std::regex(
            R"((^|\n)bridge 2: lost \(the game lost the level\) after \d{1,2}\.0 s of 90 s, 0 coins\n)")))
        << r.out;

    auto dump = readJson(dir / "dump.json");
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["watched"]["Canvas/Level Failed"]["activeInHierarchy"], true);
    EXPECT_EQ(watchedField(dump, icon, "Image", "sprite"), "GamePlay/Hazard");
    EXPECT_EQ(watchedField(dump, text, "Text", "text"),
              "THE VEHICLE WAS LOST!\nKEEP CLEAR OF WATER AND DROPS.");
    EXPECT_TRUE(tracedEvent(readTrace(dir / "trace.jsonl"), "gameplay_bridge_2_failed"));

    auto save = readJson(dir / "data" / "SavedGame.json");
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("BridgeLevel", 0), 1) << "a lost level stores no progress";
}

}  // namespace
