// The Snow mode end to end on the game's own content, in-process through the command line: the
// autoplay wins its thirteen levels from a new save and the game ends with the final panel;
// every timed level left alone is lost when its time runs out.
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
#include "tools/save_command.h"

namespace {

constexpr int kSnowLevels = 13;

using sc::testing::readJsonFile;
using sc::testing::readTrace;
using sc::testing::runOnGameContent;
using sc::testing::RunResult;
using sc::testing::tracedEvent;

// The autoplay's last line: the run's log lines and its closing count are left out.
std::string lastAutoplayLine(const std::string& text) {
    std::istringstream lines(text);
    std::string last;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '[' && line.rfind("sitecrew: ", 0) != 0) last = line;
    return last;
}

TEST(AutoplaySnow, WinsEverySnowLevelWithTimeToSpareAndEndsTheGame) {
    auto dir = sc::testing::emptyFolder("sitecrew-autoplay-snow");
    const auto m = sc::testing::playModeFromNewSave(dir, "snow", kSnowLevels);
    EXPECT_NE(m.run.out.find("snow: mode complete"), std::string::npos) << m.run.out;
    EXPECT_EQ(lastAutoplayLine(m.run.out), "the game is complete (the final panel shows)")
        << m.run.out;

    // The save: Snow done to its last level, every level paid, and the file's digest holds.
    EXPECT_EQ(m.save.value("SnowLevel", 0), kSnowLevels);
    EXPECT_EQ(m.save.value("Coins", -1), m.coins);
    EXPECT_EQ(m.save.value("RoadLevel", 0), 1) << "the other modes are untouched";
    const std::string data = (dir / "data").string();
    const char* verify[] = {"sitecrew", "save", "verify", "--data-dir", data.c_str()};
    std::ostringstream out, err;
    EXPECT_EQ(sc::runSaveCommand(5, verify, out, err), 0) << out.str() << err.str();

    // The end of the game is reported instead of the level's own completion.
    EXPECT_TRUE(tracedEvent(m.trace, "gameplay_snow_12_completed"));
    EXPECT_TRUE(tracedEvent(m.trace, "gameplay_completed"));
    EXPECT_FALSE(tracedEvent(m.trace, "gameplay_snow_13_completed"));
}

TEST(AutoplaySnow, EveryTimedLevelLeftAloneIsLostWhenItsTimeRunsOut) {
    sc::testing::expectEveryLevelLostWhenLeftAlone(
        sc::testing::emptyFolder("sitecrew-autoplay-snow-idle"), "snow", kSnowLevels,
        sc::testing::reportsFailure("snow"));
}

// The whole game in one run from a new save: every level of the six modes, in the order they
// open, ending on the final panel with the summary line.
TEST(AutoplayAll, WinsEveryLevelOfEveryModeAndEndsOnTheFinalPanel) {
    auto dir = sc::testing::emptyFolder("sitecrew-autoplay-all");
    RunResult r = runOnGameContent({"--autoplay", "all", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    const std::regex won(R"(^[a-z]+ \d+: won in [0-9.]+ s of \d+ s, \d+ coins$)");
    std::istringstream lines(r.out);
    int wins = 0;
    std::string last;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, won)) ++wins;
        if (line.rfind("all: ", 0) == 0) last = line;
    }
    EXPECT_EQ(wins, 72) << r.out;
    EXPECT_NE(r.out.find("the game is complete (the final panel shows)"), std::string::npos)
        << r.out;
    EXPECT_EQ(last.rfind("all: 72 of 72 levels won, ", 0), 0u) << last;
}

}  // namespace
