// The Bridge mode on the game's own content, played in-process by the autoplay: the whole mode
// from a new save, every timed level left alone, and a truck driven off the bank into the river.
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

using sc::testing::readJsonFile;
using sc::testing::readTrace;
using sc::testing::runOnGameContent;
using sc::testing::RunResult;
using sc::testing::tracedEvent;

std::filesystem::path scratch(const std::string& name) {
    return sc::testing::emptyFolder("sitecrew-bridge-" + name);
}

// A field of the watched object's component in a dump, or null.
nlohmann::json watchedField(const nlohmann::json& dump, const std::string& path,
                            const std::string& type, const std::string& field) {
    for (const auto& c : dump["watched"][path]["components"])
        if (c["type"] == type) return c["fields"].value(field, nlohmann::json());
    return nullptr;
}

TEST(BridgeModeRun, WinsEveryLevelWithTimeToSpareAndOpensTheSnowMode) {
    const auto m = sc::testing::playModeFromNewSave(scratch("mode"), "bridge", 10);
    EXPECT_NE(m.run.out.find("bridge: mode complete"), std::string::npos) << m.run.out;
    EXPECT_EQ(m.save.value("BridgeLevel", 0), 10);
    EXPECT_EQ(m.save.value("UnlockSnowMode", false), true);
    EXPECT_EQ(m.save.value("Coins", -1), m.coins);
    EXPECT_TRUE(tracedEvent(m.trace, "gameplay_bridge_10_completed"));
}

TEST(BridgeModeRun, EveryTimedLevelLeftAloneIsLostWhenTheTimerRunsOut) {
    sc::testing::expectEveryLevelLostWhenLeftAlone(scratch("idle"), "bridge", 10,
                                                   sc::testing::reportsFailure("bridge"));
}

TEST(BridgeModeRun, DrivingOffTheBankIntoTheRiverLosesWithTheHazardReason) {
    auto dir = scratch("river");
    // Bridge 2's yard road meets the river road at the bank; straight on is the river.
    std::ofstream(dir / "river.json") << R"({"about": "straight on into the river",
        "steps": [{"wait": 1.0}, {"drive": [[0, -20], [0, 10], [0, 30]], "stop": false}]})";
    const std::string icon = "Canvas/Level Failed/Window/Reason/Icon";
    const std::string text = "Canvas/Level Failed/Window/Reason/Text";
    RunResult r =
        runOnGameContent({"--autoplay", "bridge:2", "--solution", (dir / "river.json").string(),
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

    auto dump = readJsonFile(dir / "dump.json");
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["watched"]["Canvas/Level Failed"]["activeInHierarchy"], true);
    EXPECT_EQ(watchedField(dump, icon, "Image", "sprite"), "GamePlay/Hazard");
    EXPECT_EQ(watchedField(dump, text, "Text", "text"),
              "THE VEHICLE WAS LOST!\nKEEP CLEAR OF WATER AND DROPS.");
    EXPECT_TRUE(tracedEvent(readTrace(dir / "trace.jsonl"), "gameplay_bridge_2_failed"));

    auto save = readJsonFile(dir / "data" / "SavedGame.json");
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save.value("BridgeLevel", 0), 1) << "a lost level stores no progress";
}

}  // namespace
