// The autoplay end to end on the game's own content, in-process through the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "autoplay_content_run.h"
#include "command_line_run.h"
#include "core/save_data.h"
#include "core/trov_save_load.h"
#include "file_size_limit.h"
#include "game_types.h"
#include "platform/app/app.h"
#include "tools/autoplay_flags.h"
#include "tools/game_flags.h"
#include "tools/runner.h"

namespace {

using sc::testing::readJsonFile;
using sc::testing::readTrace;
using sc::testing::runOnGameContent;
using sc::testing::RunResult;
using sc::testing::tracedEvent;

// Each test passes a name of its own, so no run starts from the save or trace that another one
// left behind.
std::filesystem::path scratch(const std::string& name) {
    return sc::testing::emptyFolder("sitecrew-autoplay-" + name);
}

// The helper has already checked the exit code and the 500 coins of each level, so a good run
// carries 10 x 500 = 5000 coins into the comparison with the save. The fallbacks, such as -1 for
// Coins, are values a good run cannot give, so a missing key fails too.
TEST(AutoplayRun, WinsEveryRoadLevelAndCompletesTheMode) {
    const auto m = sc::testing::playModeFromNewSave(scratch("road"), "road", 10);
    EXPECT_GT(m.coins, 0) << "a good run is paid";
    EXPECT_NE(m.run.out.find("road: mode complete"), std::string::npos) << m.run.out;
    EXPECT_EQ(m.save.value("RoadLevel", 0), 10);
    EXPECT_EQ(m.save.value("UnlockNewMode", false), true);
    EXPECT_EQ(m.save.value("Coins", -1), m.coins);
    EXPECT_TRUE(tracedEvent(m.trace, "gameplay_road_10_completed"));
}

TEST(AutoplayRun, ATimedLevelLeftAloneIsLostWhenTheTimerRunsOut) {
    auto dir = scratch("idle");
    std::ofstream(dir / "idle.json") << R"({"about": "does nothing", "steps": []})";
    RunResult r =
        runOnGameContent({"--autoplay", "road:2", "--solution", (dir / "idle.json").string(),
                          "--data-dir", (dir / "data").string(), "--trace",
                          (dir / "trace.jsonl").string(), "--dump", (dir / "dump.json").string(),
                          "--watch", "Canvas/Timer/Timer_txt", "--watch", "Canvas/Level Failed"});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    // Group 1 is the line start, so \2 refers to the elapsed seconds and demands the same number
    // as the limit: a level of 90 s has to read "after 90.0 s of 90 s".
    EXPECT_TRUE(std::regex_search(
        r.out, std::regex(R"((^|\n)road 2: lost \(time up\) after (\d+)\.0 s of \2 s, 0 coins\n)")))
        << r.out;

    auto dump = readJsonFile(dir / "dump.json");
    ASSERT_TRUE(dump.is_object());
    const auto& timer = dump["watched"]["Canvas/Timer/Timer_txt"];
    // Stays empty if the dump has no such object or no Text component, since looping over a null
    // JSON value does nothing. The comparison with "00:00" then fails with a readable message.
    std::string text;
    for (const auto& c : timer["components"])
        if (c["type"] == "Text") text = c["fields"].value("text", "");
    EXPECT_EQ(text, "00:00");
    EXPECT_EQ(dump["watched"]["Canvas/Level Failed"]["activeInHierarchy"], true);
    EXPECT_TRUE(tracedEvent(readTrace(dir / "trace.jsonl"), "gameplay_road_2_failed"));
}

// The condition names an object that is never active, so the step gives up after 0.5 s. The
// message has to carry the JSON pointer of the step and its condition; what follows the condition
// is left unchecked.
TEST(AutoplayRun, AFailingStepLosesTheLevelWithItsMessage) {
    auto dir = scratch("failing");
    std::ofstream(dir / "fails.json")
        << R"({"steps": [{"until": {"active": "Nope/Nothing"}, "timeout": 0.5}]})";
    RunResult r =
        runOnGameContent({"--autoplay", "road:1", "--solution", (dir / "fails.json").string(),
                          "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("road 1: lost (/steps/0 until Nope/Nothing is active"), std::string::npos)
        << r.out;
}

TEST(AutoplayRun, AWinOnTopOfTheMostCoinsASaveCanHoldKeepsThem) {
    auto dir = scratch("rich");
    sitecrew::SaveData rich;
    // Adding the usual 500 coins to this total would overflow an int. The level must still count
    // as won, with 0 coins on its line because the total did not grow, and the save must keep the
    // full amount.
    rich.Coins = std::numeric_limits<int>::max();
    // A true result here means that the save could not be written, and the run would then start
    // without the full purse.
    ASSERT_FALSE(sitecrew::Trov_SaveLoad::writeSave(rich, dir / "data", nullptr));
    RunResult r = runOnGameContent({"--autoplay", "road:1", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(road 1: won in .*, 0 coins)"))) << r.out;
    EXPECT_EQ(readJsonFile(dir / "data" / "SavedGame.json").value("Coins", 0), rich.Coins);
}

TEST(AutoplayRun, ARunWhoseSavesFailExitsWithThree) {
    auto dir = scratch("unsaved");
    // Declared outside the block so that the result outlives the limit. The limit ends with the
    // block, before the checks below write any output of their own.
    RunResult r;
    {
        sc::test::FileSizeLimit full(16);  // every save fails as on a full disk
        r = runOnGameContent(
            {"--scene", "MainMenu", "--frames", "10", "--data-dir", (dir / "data").string()});
    }
    EXPECT_EQ(r.code, 3) << r.out << r.err;
    EXPECT_NE(r.out.find("progress is not being saved"), std::string::npos) << r.out;
}

TEST(AutoplayRun, BadFlagsAndSolutionFilesExitWithTwo) {
    auto dir = scratch("bad");
    // Well-formed JSON with a value the solution reader rejects. The flag cases can reuse it: with
    // "road:1-2" or without --autoplay, the complaint must be about the flags and not about this
    // file.
    std::ofstream(dir / "broken.json") << R"({"steps": [{"wait": -2}]})";
    const std::string broken = (dir / "broken.json").string();
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Each error is a fragment to look for in the error output, so the wording around it may
    // change. The ranges cover a level below 1 and a range running backwards, 4-2.
    const Case cases[] = {
        {{"--autoplay", "road:0"}, "--autoplay road:0: expected levels from 1 to 10 of road"},
        {{"--autoplay", "road:4-2"}, "--autoplay road:4-2: expected levels from 1 to 10"},
        {{"--autoplay", "lane:1"}, "--autoplay lane:1: expected MODE:N, MODE:A-B or all"},
        {{"--autoplay", "road:1-2", "--solution", broken}, "--solution needs a single"},
        {{"--autoplay", "road:1", "--solution", broken}, broken + ": /steps/0/wait: must not"},
        {{"--autoplay", "road:1", "--solution", (dir / "none.json").string()},
         "cannot read the solution file"},
        {{"--solution", broken}, "--solution needs --autoplay MODE:N"},
        {{"--autoplay", "road:1", "--scene", "MainMenu"}, "excludes --autoplay"},
    };
    for (const Case& c : cases) {
        auto args = c.args;
        // Added to every case, so one that is wrongly accepted and starts to run keeps its save
        // inside the scratch folder.
        args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        RunResult r = runOnGameContent(args);
        SCOPED_TRACE(c.error);
        // These are EXPECT checks, so one wrong case does not hide the others, and the trace above
        // names the case by its expected error.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
}

// Twelve levels at 500 coins make 6000, which must equal the coins in the save. Time to spare
// means at most 0.8 of the limit: a level of 100 s has to be won within 80.
TEST(AutoplayRun, WinsEveryRailwayLevelWithTimeToSpareAndOpensTheHouseMode) {
    const auto m = sc::testing::playModeFromNewSave(scratch("railway"), "railway", 12);
    EXPECT_NE(m.run.out.find("railway: mode complete"), std::string::npos) << m.run.out;
    EXPECT_EQ(m.save.value("RailwayLevel", 0), 12);
    EXPECT_EQ(m.save.value("UnlockHouseMode", false), true);
    EXPECT_EQ(m.save.value("Coins", -1), m.coins);
    EXPECT_TRUE(tracedEvent(m.trace, "gameplay_railway_12_completed"));
}

// Every Railway level runs against the clock: left alone, each one runs out of time and is lost.
TEST(AutoplayRun, EveryRailwayLevelLeftAloneIsLostWhenTheTimerRunsOut) {
    // Plays twelve separate runs, each in a numbered subfolder with its own save. If one of them
    // leaves no readable dump, the ASSERT in the helper returns from it and the later levels are
    // not tried.
    sc::testing::expectEveryLevelLostWhenLeftAlone(scratch("railway-idle"), "railway", 12,
                                                   sc::testing::reportsFailure("railway"));
}

// The House mode from a new save: every level won with a fifth of its time to spare, paid,
// and the last one opens the Bridge mode.
TEST(AutoplayRun, WinsEveryHouseLevelFromANewSaveAndOpensTheBridgeMode) {
    // The level count given here sets both the range played, house:1-16, and the number of won
    // lines required, so it has to match the 16 expected in the save and the event name below.
    const auto m = sc::testing::playModeFromNewSave(scratch("house"), "house", 16);
    EXPECT_NE(m.run.out.find("house: mode complete"), std::string::npos) << m.run.out;
    EXPECT_EQ(m.save.value("HouseLevel", 0), 16);
    EXPECT_EQ(m.save.value("UnlockBridgeMode", false), true);
    EXPECT_EQ(m.save.value("Coins", -1), m.coins);
    EXPECT_TRUE(tracedEvent(m.trace, "gameplay_house_16_completed"));
}

// Every House level is timed; left alone, each one runs out of time and fails.
TEST(AutoplayRun, EveryHouseLevelLeftAloneIsLost) {
    // The callback looks for the failure event of the very level just played, for example
    // gameplay_house_7_failed for level 7, in that level's own trace.
    sc::testing::expectEveryLevelLostWhenLeftAlone(scratch("house-idle"), "house", 16,
                                                   sc::testing::reportsFailure("house"));
}

}  // namespace
