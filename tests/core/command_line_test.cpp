// The game-state runner flags and `sitecrew save show|verify`, called as the command runs them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "core/save_data.h"
#include "core/trov_save_load.h"
#include "core_test_support.h"
#include "tools/game_flags.h"
#include "tools/runner.h"
#include "tools/save_command.h"

namespace sitecrew::testing {
namespace {

namespace fs = std::filesystem;

// A content folder with one empty scene and a data folder, both removed afterwards.
class CommandLine : public ::testing::Test {
protected:
    // The types and flags are registered first because a command parses its arguments against
    // them. No data folder is created here: the save test relies on its absence for the "no save
    // file" case.
    void SetUp() override {
        useCoreTypes();
        sc::addGameRunnerFlags();
        // The process id and the test name together keep tests running in parallel out of one
        // another's folders.
        root_ = fs::temp_directory_path() /
                ("core-cli-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run leaves its folder behind, and process ids come round again, so old content
        // is cleared before use.
        fs::remove_all(root_);
        fs::create_directories(root_ / "content" / "scenes");
        writeFile(root_ / "content" / "build.json", R"({"scenes": ["Start"]})");
        writeFile(root_ / "content" / "scenes" / "Start.json", R"({"objects": []})");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path data() const { return root_ / "data"; }
    fs::path dumpFile() const { return root_ / "dump.json"; }

    // Runs the game for one headless frame and returns the exit code. The extra flags go after the
    // fixed ones, and the state they set is read back from the dump file.
    int run(std::vector<std::string> extra) {
        std::vector<std::string> args = {
            "sitecrew",   "--headless",       "--content", (root_ / "content").string(),
            "--data-dir", data().string(),    "--frames",  "1",
            "--dump",     dumpFile().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return call(args, &sc::runCommandLine);
    }
    // Adds no data folder of its own, so a caller passes --data-dir itself; the bad-flag test
    // needs that freedom to leave its value out.
    int save(std::vector<std::string> extra) {
        std::vector<std::string> args = {"sitecrew", "save"};
        args.insert(args.end(), extra.begin(), extra.end());
        return call(args, &sc::runSaveCommand);
    }

    // Hold the output of the latest command only, since call() empties both first. Check them
    // before the next run() or save().
    std::ostringstream out, err;

private:
    using Command = int (*)(int, const char* const*, std::ostream&, std::ostream&);
    // The argv pointers borrow the strings in args, which outlive the command. No null pointer
    // ends the array, so a command has to stop at argc.
    int call(const std::vector<std::string>& args, Command command) {
        out.str({});
        err.str({});
        std::vector<const char*> argv;
        for (const auto& a : args)
            argv.push_back(a.c_str());
        return command(static_cast<int>(argv.size()), argv.data(), out, err);
    }
    fs::path root_;
};

TEST_F(CommandLine, GameFlagsSetTheStateBeforeTheFirstSceneAndShowInTheDump) {
    struct Case {
        std::vector<std::string> flags;
        std::string mode;
        int modeIndex, level, player;
    };
    // A mode is accepted by name or by number: "5" comes back as RailwayTrack with index 5. The
    // empty case pins the defaults, and the HouseMode case uses 16, the highest level that mode
    // accepts.
    const std::vector<Case> cases = {
        {{}, "RoadMode", 1, 1, 0},
        {{"--mode", "HouseMode", "--level", "16", "--player", "3"}, "HouseMode", 3, 16, 3},
        {{"--mode", "5", "--level", "2"}, "RailwayTrack", 5, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.flags));
        // Fatal on failure, because the cases share one dump file and a failed run could leave the
        // previous case's dump to be judged.
        ASSERT_EQ(run(c.flags), 0) << err.str();
        const auto dump = nlohmann::json::parse(readFile(dumpFile()));
        EXPECT_EQ(dump["game"]["SelectedMode"], c.mode);
        EXPECT_EQ(dump["game"]["ModeIndex"], c.modeIndex);
        EXPECT_EQ(dump["game"]["CurrentLevel"], c.level);
        EXPECT_EQ(dump["game"]["CurrentPlayer"], c.player);
        EXPECT_TRUE(dump.contains("save"));
    }
}

TEST_F(CommandLine, BadGameFlagsExitTwoNamingTheFlag) {
    // Mostly values just outside a limit: mode 0, level 0, level 11 under the default RoadMode,
    // level 17 under HouseMode, which ends at 16. The rest are an unknown name, a word, a negative
    // and a fraction.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--mode", "Lava"}, "--mode"},
        {{"--mode", "0"}, "--mode"},
        {{"--level", "0"}, "--level"},
        {{"--level", "11"}, "--level"},  // Road has 10
        {{"--mode", "HouseMode", "--level", "17"}, "--level"},
        {{"--level", "two"}, "--level"},
        {{"--player", "-1"}, "--player"},
        {{"--player", "1.5"}, "--player"},
    };
    for (const auto& [flags, named] : cases) {
        SCOPED_TRACE(::testing::PrintToString(flags));
        EXPECT_EQ(run(flags), 2);
        const std::string message = err.str();
        EXPECT_NE(message.find(named), std::string::npos) << message;
        // One newline means the error is a single line, with no usage text after it.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
}

// Pins the exit codes: 2 when there is no file, 0 when the digest holds, 1 from verify when it
// does not. Once a file can be read, show returns 0 whatever the digest says.
TEST_F(CommandLine, SaveVerifyAndShowJudgeTheDigest) {
    EXPECT_EQ(save({"verify", "--data-dir", data().string()}), 2) << "no file yet";
    EXPECT_NE(err.str().find("no save file"), std::string::npos);
    EXPECT_EQ(save({"show", "--data-dir", data().string()}), 2);

    // A run writes the file (with progress): it verifies.
    SaveData record;
    record.Coins = 120;
    // writeSave returns an empty optional on success, so a value here means the write failed.
    ASSERT_EQ(Trov_SaveLoad::writeSave(record, data(), nullptr), std::nullopt);
    EXPECT_EQ(save({"verify", "--data-dir", data().string()}), 0) << err.str();
    EXPECT_NE(out.str().find("digest holds"), std::string::npos);
    EXPECT_EQ(save({"show", "--data-dir", data().string()}), 0);
    EXPECT_NE(out.str().find("\"Coins\": 120"), std::string::npos);
    EXPECT_NE(out.str().find("digest holds"), std::string::npos);

    // Tampered coins: the digest no longer holds; show still prints it.
    auto file = nlohmann::ordered_json::parse(readFile(Trov_SaveLoad::savePathIn(data())));
    // Only the coins change while the stored digest stays as it was. The ordered JSON type keeps
    // the keys in file order, where the plain one would sort them.
    file["Coins"] = 100000;
    writeFile(Trov_SaveLoad::savePathIn(data()), file.dump(2));
    EXPECT_EQ(save({"verify", "--data-dir", data().string()}), 1);
    EXPECT_NE(out.str().find("does not hold"), std::string::npos);
    EXPECT_EQ(save({"show", "--data-dir", data().string()}), 0);
    EXPECT_NE(out.str().find("does not hold"), std::string::npos);

    // Text that does not parse counts as a failed check, 1, and not as a missing file, 2.
    writeFile(Trov_SaveLoad::savePathIn(data()), "{not json");
    EXPECT_EQ(save({"verify", "--data-dir", data().string()}), 1);
}

TEST_F(CommandLine, SaveCommandRejectsBadFlags) {
    // In order: no subcommand, an unknown one, a flag without its value, an unknown flag.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {}, {"repair"}, {"verify", "--data-dir"}, {"verify", "--colour", "red"}}) {
        SCOPED_TRACE(::testing::PrintToString(bad));
        EXPECT_EQ(save(bad), 2);
        EXPECT_FALSE(err.str().empty());
    }
}

}  // namespace
}  // namespace sitecrew::testing
