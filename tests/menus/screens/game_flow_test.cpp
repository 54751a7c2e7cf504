// The game's own content, played headless by an input script through the sitecrew command line:
// from the consent dialog through the menus into a Road level and back to the main menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_test_run.h"
#include "tools/runner.h"

namespace sitecrew {
namespace {

// Both tests build their content path from this root, which the build supplies as a macro.
const std::string kSource = SITECREW_SOURCE_DIR;

// What one command-line run leaves behind: its exit code, its error text, kept so that a failed
// exit check can print it, and the trace, one JSON value per line in file order.
struct FlowRun {
    int code;
    std::string err;
    std::vector<nlohmann::json> trace;
};

// Plays the recorded input against the game's content in `dir`, which is emptied first. Saved data
// left from an earlier run could hold a consent answer, and the dialog the input expects would
// then not show.
FlowRun playFlow(const std::filesystem::path& dir) {
    testing::useGameTypes();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // These strings stay as named locals because argv keeps bare pointers into them, so they must
    // outlive the runCommandLine call.
    const std::string data = (dir / "data").string(), trace = (dir / "trace.jsonl").string();
    const std::string content = kSource + "/content";
    const std::string input = kSource + "/tests/menus/screens/data/flow_input.json";
    const char* argv[] = {"sitecrew",   "--headless",  "--content", content.c_str(),
                          "--data-dir", data.c_str(),  "--input",   input.c_str(),
                          "--trace",    trace.c_str(), "--seconds", "40"};
    std::ostringstream out, err;
    // Braced initialisers are evaluated left to right, so the run has finished writing to err
    // before err.str() copies it.
    FlowRun r{sc::runCommandLine(static_cast<int>(std::size(argv)), argv, out, err), err.str(), {}};
    std::ifstream in(trace);
    // A line that is not valid JSON throws and fails the test. If no trace was written the loop
    // does not run, and the empty trace shows up later as a missing scene list.
    for (std::string line; std::getline(in, line);)
        r.trace.push_back(nlohmann::json::parse(line));
    return r;
}

TEST(GameFlow, ConsentToARoadLevelAndBackToTheMainMenu) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sitecrew-screens-flow-" + std::to_string(::getpid()));
    FlowRun r = playFlow(dir);
    // Stops before the trace is read when the run failed, which also leaves the directory in place
    // for inspection.
    ASSERT_EQ(r.code, 0) << r.err;

    std::vector<std::string> scenes, reports, problems;
    for (const auto& line : r.trace) {
        const std::string event = line["event"];
        if (event == "scene_load") scenes.push_back(line["scene"]);
        // The default for `call` lets an analytics event without that key be passed over.
        if (event == "analytics" && line.value("call", "") == "logEvent")
            reports.push_back(line["name"]);
        // Warnings and errors alike count as problems; their texts are collected so that a failure
        // prints them.
        if (event == "log" && line["level"] != "info") problems.push_back(line["text"]);
    }
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"Consent", "SplashScreen", "MainMenu", "PlayerSelection",
                                        "LevelSelection", "GamePlay", "MainMenu"}));
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "main_menu_started", "main_menu_completed", "player_selection_started",
                           "player_selection_to_level_selection", "level_selection_started",
                           "level_selection_completed", "gameplay_road_1_started",
                           "gameplay_to_main_menu", "main_menu_started"}));
    EXPECT_EQ(problems, std::vector<std::string>{});
    std::filesystem::remove_all(dir);
}

// The daily-rewards panel is a prefab of its own; the main menu binds its claim to the coin texts.
TEST(GameFlow, ClaimingTheDailyRewardInTheMainMenuShowsTheNewBalance) {
    testing::useGameTypes();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sitecrew-screens-claim-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string data = (dir / "data").string(), dump = (dir / "dump.json").string();
    const std::string input = (dir / "claim.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // runner opens it.
    std::ofstream(input) << R"([{"at": 0.5, "click": "Daily Rewards/Panel/Window/Claim Button"}])";
    const std::string content = kSource + "/content";
    // Opens MainMenu directly, without the consent flow, and passes a set clock time so that the
    // reward does not hang on the day the test runs. The click at 0.5 in a run of 1 second leaves
    // time for the coin text to change before the dump.
    const char* argv[] = {"sitecrew",   "--headless",
                          "--content",  content.c_str(),
                          "--data-dir", data.c_str(),
                          "--scene",    "MainMenu",
                          "--clock",    "2026-12-24T10:00:00",
                          "--input",    input.c_str(),
                          "--dump",     dump.c_str(),
                          "--watch",    "Canvas/Coins Box/Coins Text",
                          "--seconds",  "1"};
    std::ostringstream out, err;
    ASSERT_EQ(sc::runCommandLine(static_cast<int>(std::size(argv)), argv, out, err), 0)
        << err.str();
    std::ifstream in(dump);
    const nlohmann::json d = nlohmann::json::parse(in);
    // Index 1 relies on the text being the second component of this object in the content;
    // reordering the components there breaks the lookup.
    const nlohmann::json& text = d["watched"]["Canvas/Coins Box/Coins Text"]["components"][1];
    EXPECT_EQ(text["state"]["shownText"], "250") << text.dump(1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sitecrew
