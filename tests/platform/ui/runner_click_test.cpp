// The runner's "click" step goes through the pointer's hit test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/runner.h"
#include "ui_test_scene.h"

namespace {

using namespace sc::testing::ui;

// The temporary stream closes at the end of its statement, so the file is complete on disk before
// the runner opens it.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(RunnerClick, PressesButtonsThroughTheHitTestAndSaysWhatCoversOthers) {
    const auto dir = std::filesystem::temp_directory_path() / "sitecrew-ui-runner-click";
    // Files left by a run that stopped early would otherwise mix with this one, as the removal at
    // the end is reached only when no assertion ends the test before it.
    std::filesystem::remove_all(dir);
    json label = {{"type", "Text"}, {"text", "<b>Play</b>"}};
    write(dir / "content/build.json", R"({"scenes": ["UiClick"]})");
    // Cover spans x from 350 to 650 and Covered from 400 to 600, so no point of Covered is left
    // free to click. Label fills Play but has no button of its own, so a click on it has to reach
    // its parent's.
    write(dir / "content/scenes/UiClick.json",
          scene({canvas(
              "Canvas",
              {object("Play", {box(0, 0, 200, 100), image(), button("Play"), clickLog()},
                      {object("Label", {stretch(), label})}),
               object("Covered", {box(400, 0, 200, 100), image(), button("Covered"), clickLog()}),
               object("Cover", {box(350, 0, 300, 300), image()}),
               object("Locked",
                      {box(800, 0, 200, 100), image(), button("Locked", false), clickLog()})})}));
    // All four clicks fall within the one second the run lasts.
    write(dir / "script.json", R"([
        {"at": 0.1, "click": "Canvas/Play"},
        {"at": 0.2, "click": "Canvas/Covered"},
        {"at": 0.3, "click": "Canvas/Locked"},
        {"at": 0.4, "click": "Canvas/Play/Label"}
    ])");

    // Named strings, because argv keeps only their c_str pointers, which must stay valid until the
    // run has returned.
    const std::string content = (dir / "content").string(), data = (dir / "data").string(),
                      script = (dir / "script.json").string(),
                      trace = (dir / "trace.jsonl").string(), dump = (dir / "dump.json").string();
    const char* argv[] = {
        "sitecrew",    "--headless",  "--content",        content.c_str(), "--data-dir",
        data.c_str(),  "--input",     script.c_str(),     "--seconds",     "1",
        "--trace",     trace.c_str(), "--dump",           dump.c_str(),    "--watch",
        "Canvas/Play", "--watch",     "Canvas/Play/Label"};
    std::ostringstream out, err;
    // Two of the clicks cannot be done: the run says so in its exit code.
    ASSERT_EQ(sc::runCommandLine(std::size(argv), argv, out, err), 1) << err.str();

    std::vector<std::string> logs;
    std::ifstream in(trace);
    // The trace holds one JSON object per line. Both the "hit" lines written by ClickLog and the
    // runner's refusals arrive as log events, so the text of those is all that is kept.
    for (std::string line; std::getline(in, line);) {
        auto j = json::parse(line);
        if (j["event"] == "log") logs.push_back(j["text"]);
    }
    auto count = [&](const std::string& part) {
        return std::count_if(logs.begin(), logs.end(),
                             [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_EQ(count("hit Play"), 2);  // once by its path, once through its label
    EXPECT_EQ(count("hit Covered"), 0);
    EXPECT_EQ(count("hit Locked"), 0);
    EXPECT_EQ(count("cannot click 'Canvas/Covered': 'Canvas/Cover' covers it"), 1);
    EXPECT_EQ(count("cannot click 'Canvas/Locked': 'Canvas/Locked' is not interactable"), 1);

    // The dump reports what the pointer did and what the label shows.
    std::ifstream dumpIn(dump);
    const json watched = json::parse(dumpIn)["watched"];
    // Finds the state of the first component of the given type; when there is none it returns
    // null, and the comparison fails instead of throwing. The path must be one given to --watch,
    // because indexing a const json does not add a missing key.
    auto stateOf = [&](const std::string& path, const std::string& type) {
        for (const auto& c : watched[path]["components"])
            if (c["type"] == type) return c.value("state", json());
        return json();
    };
    EXPECT_EQ(stateOf("Canvas/Play", "Button")["clicks"], 2);
    EXPECT_EQ(stateOf("Canvas/Play", "Button")["canInteract"], true);
    EXPECT_EQ(stateOf("Canvas/Play", "Image")["screenRect"], json::array({0, 0, 200, 100}));
    EXPECT_EQ(stateOf("Canvas/Play/Label", "Text")["shownText"], "Play");
    std::filesystem::remove_all(dir);
}

}  // namespace
