// The Tunnel mode on the game's own content: every level won by its solution, every timed level
// lost when left alone, the flooded floor as a hazard, and no gameplay report from any of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "autoplay_content_run.h"
#include "command_line_run.h"
#include "game_types.h"
#include "platform/app/app.h"
#include "tools/autoplay_flags.h"
#include "tools/game_flags.h"
#include "tools/runner.h"

namespace {

// Handed to both whole-mode tests, so the played run and the idle run go over the same levels.
constexpr int kTunnelLevels = 11;

using sc::testing::readJsonFile;
using sc::testing::readTrace;
using sc::testing::runOnGameContent;
using sc::testing::RunResult;
using sc::testing::tracedEvent;

// Gameplay reports ("gameplay_..._started" and the rest) in a trace.
int gameplayReports(const std::vector<nlohmann::json>& trace) {
    // A line counts when its event is exactly "analytics" and the prefix stands anywhere in its
    // dumped text, so the key that holds the report's name does not matter. A line without "event"
    // reads as "" and is passed over.
    int n = 0;
    for (const auto& line : trace)
        if (line.value("event", "") == "analytics" &&
            line.dump().find("gameplay_") != std::string::npos)
            ++n;
    return n;
}

// Gives the text of the first Text component, or "" when there is none, so a check on it fails
// with an empty message. The entry must already hold "components": a lookup on a const value adds
// no missing key.
std::string textOf(const nlohmann::json& watched) {
    for (const auto& c : watched["components"])
        if (c["type"] == "Text") return c["fields"].value("text", "");
    return "";
}

TEST(TunnelRun, WinsEveryLevelWithTimeToSpareAndReportsNothing) {
    auto dir = sc::testing::emptyFolder("sitecrew-autoplay-tunnel");
    const auto m = sc::testing::playModeFromNewSave(dir, "tunnel", kTunnelLevels);
    EXPECT_EQ(m.run.out.find("mode complete"), std::string::npos)
        << "the Tunnel is outside the chain";

    // Coins are paid; the Tunnel keeps no progress of its own.
    EXPECT_EQ(m.save.value("Coins", -1), m.coins);
    // The default 0 differs from the expected 1, so a save without the key fails as well.
    EXPECT_EQ(m.save.value("TunnelLevel", 0), 1);
    EXPECT_EQ(gameplayReports(m.trace), 0);
}

TEST(TunnelRun, EveryLevelLeftAloneIsLostWhenTheTimerRunsOut) {
    // The last argument is the check made on a trace. Where the Bridge test passes reportsFailure,
    // this one wants zero gameplay reports even for a lost level.
    sc::testing::expectEveryLevelLostWhenLeftAlone(
        sc::testing::emptyFolder("sitecrew-autoplay-tunnel-idle"), "tunnel", kTunnelLevels,
        [](int, const std::vector<nlohmann::json>& trace) {
            EXPECT_EQ(gameplayReports(trace), 0);
        });
}

TEST(TunnelRun, DrivingIntoTheFloodedSumpLosesWithTheHazardReason) {
    auto dir = sc::testing::emptyFolder("sitecrew-autoplay-tunnel-flood");
    // The stream is a temporary that closes at the end of the statement, so the whole solution is
    // on disk before the run reads it.
    std::ofstream(dir / "flood.json") << R"({"about": "straight into the sump",
        "steps": [{"wait": 1}, {"drive": [[6, -50], [15, -46]], "speed": 15, "stop": false}]})";
    RunResult r = runOnGameContent({"--autoplay", "tunnel:6", "--solution",
                                    (dir / "flood.json").string(), "--data-dir",
                                    (dir / "data").string(), "--dump", (dir / "dump.json").string(),
                                    "--watch", "Canvas/Level Failed/Window/Reason/Text"});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    // This line tells only that the game lost the level; the reason has to come from the failure
    // window in the dump.
    EXPECT_NE(r.out.find("tunnel 6: lost (the game lost the level)"), std::string::npos) << r.out;
    auto dump = readJsonFile(dir / "dump.json");
    const auto& reason = dump["watched"]["Canvas/Level Failed/Window/Reason/Text"];
    EXPECT_EQ(reason["activeInHierarchy"], true);
    // One sentence is searched for and not the whole label, so more text around it does no harm.
    EXPECT_NE(textOf(reason).find("THE VEHICLE WAS LOST!"), std::string::npos) << textOf(reason);
}

}  // namespace
