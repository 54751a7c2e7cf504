// The save file: first run, digest rule, tampering and damage, atomic replacement.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <limits>
#include <regex>
#include <vector>

#include "core/game_manager.h"
#include "core/game_run.h"
#include "core/load_once.h"
#include "core/save_data.h"
#include "core/save_data_json.h"
#include "core/trov_save_load.h"
#include "core_test_support.h"
#include "file_size_limit.h"
#include "platform/scene/component.h"

namespace sitecrew::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Logged when a stored file is refused, so the tests use it to tell a reset from a normal load.
constexpr const char* kWarning = "Save file modification detected, Resetting your progress !";

// A run that has loaded (creating the file) and then earned some progress, saved.
struct Progressed : CoreRun {
    // Coins, RoadLevel and Players are covered by the digest, HouseLevel is not; the edit tests
    // below need both kinds set away from their defaults.
    Progressed() {
        RunLoadOnce();
        SaveData& s = *SaveData::Instance;
        s.Coins = 250;
        s.RoadLevel = 4;
        s.HouseLevel = 2;
        s.Players = {{"Roller", false}, {"Crane", true}};
        Trov_SaveLoad::SaveProgress();
    }
    // The next launch: same folder, the save file read again.
    void nextLaunch() {
        // Relaunching drops the record in memory, so what the tests see afterwards has come from
        // the file.
        relaunch();
        RunLoadOnce();
    }
};

TEST(SaveFile, FirstRunWritesTheDefaultsWithTheirDigest) {
    CoreRun run;
    // The result says whether this call did the loading: true the first time, false for the repeat
    // below.
    EXPECT_TRUE(RunLoadOnce());
    EXPECT_TRUE(GameManager::Instance().Initialized);
    EXPECT_FALSE(RunLoadOnce()) << "the file is read once per run";

    const std::string path = savePath(run).string();
    EXPECT_EQ(Trov_SaveLoad::GetSavePath(), path);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Info, "New Game Creation Successful --> " + path));
    EXPECT_FALSE(run.log().contains(sc::LogLevel::Warning, kWarning));

    const json file = json::parse(readFile(path));
    EXPECT_EQ(file["RoadLevel"], 1);
    EXPECT_EQ(file["Coins"], 0);
    EXPECT_EQ(file["UnlockModes"], true);
    EXPECT_EQ(file["RemoveAds"], false);
    for (auto [name, total] : {std::pair{"TotalRoadLevel", 10},
                               {"TotalTunnelLevel", 11},
                               {"TotalHouseLevel", 16},
                               {"TotalBridgeLevel", 10},
                               {"RailwayModeLevel", 12},
                               {"TotalSnowModeLevel", 13}})
        EXPECT_EQ(file[name], total) << name;
    // SHA-256 gives 32 bytes, written as 64 lowercase hex digits.
    EXPECT_TRUE(
        std::regex_match(file["hashOfSaveData"].get<std::string>(), std::regex("[0-9a-f]{64}")));

    // Members in field order: the stored files and their digests depend on it.
    const std::vector<std::string> order = {
        "RemoveAds",        "UnlockLevels",     "UnlockModes",      "UnlockTunnelMode",
        "UnlockHouseMode",  "UnlockBridgeMode", "UnlockNewMode",    "UnlockSnowMode",
        "UnlockEverything", "RoadLevel",        "TunnelLevel",      "HouseLevel",
        "BridgeLevel",      "RailwayLevel",     "SnowLevel",        "Coins",
        "Players",          "hashOfSaveData",   "TotalRoadLevel",   "TotalTunnelLevel",
        "TotalHouseLevel",  "TotalBridgeLevel", "RailwayModeLevel", "TotalSnowModeLevel",
        "dailyRewardsData"};
    std::vector<std::string> keys;
    // The plain json type sorts its members by name and would hide the file's order; ordered_json
    // keeps it.
    const auto ordered = nlohmann::ordered_json::parse(readFile(path));
    for (auto& [k, v] : ordered.items())
        keys.push_back(k);
    EXPECT_EQ(keys, order);
}

TEST(SaveFile, DigestIsSha256OfTheReducedRecordNotOfTheFile) {
    // A known vector first, so the digest itself is not taken on trust.
    EXPECT_EQ(Trov_SaveLoad::HashGenerator("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    Progressed run;
    const std::string text = readFile(savePath(run));
    const json file = json::parse(text);
    // Rebuilds the record the digest is taken over: the fields passed here come from the file, the
    // others stay at their defaults, and the digest itself is empty, so it is written as null.
    SaveData reduced(file["RemoveAds"], file["RoadLevel"], file["Coins"],
                     {{"Roller", false}, {"Crane", true}}, std::nullopt, file["RailwayModeLevel"],
                     file["TotalSnowModeLevel"]);
    const std::string reducedText = toSaveText(reduced);
    EXPECT_NE(reducedText.find("\"hashOfSaveData\": null"), std::string::npos);
    // The file holds HouseLevel 2 but the reduced text says 1, so a change to that field cannot
    // alter the digest.
    EXPECT_NE(reducedText.find("\"HouseLevel\": 1"), std::string::npos) << "not covered";
    EXPECT_EQ(file["hashOfSaveData"], Trov_SaveLoad::HashGenerator(reducedText));
    // The text the game hashes is the same as the one rebuilt here by hand.
    EXPECT_EQ(Trov_SaveLoad::SaveObjectJSON(), reducedText);
    // The whole file cannot be what is hashed, since it contains the digest.
    EXPECT_NE(file["hashOfSaveData"], Trov_SaveLoad::HashGenerator(text));
}

TEST(SaveFile, SavingTwiceWithoutAChangeWritesTheSameBytes) {
    Progressed run;
    const std::string first = readFile(savePath(run));
    // Nothing that varies between saves, such as a time, may enter the file, or equal records
    // would give different bytes.
    Trov_SaveLoad::SaveProgress();
    EXPECT_EQ(readFile(savePath(run)), first);
}

TEST(SaveFile, EverySaveGoesToTheTrace) {
    const fs::path trace = fs::temp_directory_path() / ("core-trace-" + std::to_string(::getpid()));
    {
        sc::testing::TestRun::Options options;
        options.tracePath = trace.string();
        CoreRun run(options);
        RunLoadOnce();
        Trov_SaveLoad::SaveProgress();
    }
    // One save creates the file and one is asked for; the trace is read after the run has ended.
    EXPECT_EQ(savesIn(trace), 2);
    fs::remove(trace);
}

// Edits of the stored file between two launches.
struct Edit {
    const char* what;
    std::function<void(json&)> change;
    // True if the edited file should load as it stands, false if it should lead to a reset.
    bool accepted;
};

// Each edit gets its own run, so a reset or a rejected file left by one case cannot affect the
// next.
TEST(SaveFile, EditsOutsideTheDigestAreAcceptedOthersResetEverything) {
    const std::vector<Edit> edits = {
        {"Coins", [](json& j) { j["Coins"] = 99999; }, false},
        {"RoadLevel", [](json& j) { j["RoadLevel"] = 10; }, false},
        {"a vehicle's lock", [](json& j) { j["Players"][1]["Lock"] = false; }, false},
        {"the digest removed", [](json& j) { j.erase("hashOfSaveData"); }, false},
        {"the digest in capitals",
         [](json& j) {
             std::string h = j["hashOfSaveData"];
             // The digest is compared with case, so the same hex digits in capitals are refused.
             // The cast to unsigned char is there because toupper is undefined for negative
             // values.
             for (char& c : h)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             j["hashOfSaveData"] = h;
         },
         false},
        {"HouseLevel", [](json& j) { j["HouseLevel"] = 7; }, true},
        {"UnlockSnowMode", [](json& j) { j["UnlockSnowMode"] = true; }, true},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        Progressed run;
        json file = json::parse(readFile(savePath(run)));
        e.change(file);
        // This dump sorts the members by name, unlike the game's own writer. The accepted cases
        // therefore also show that the values are judged, not the order or layout of the text.
        const std::string edited = file.dump(2);
        writeFile(savePath(run), edited);
        run.nextLaunch();

        const SaveData& s = *SaveData::Instance;
        // The warning must appear for a refused edit and must be missing for an accepted one.
        EXPECT_EQ(run.log().contains(sc::LogLevel::Warning, kWarning), !e.accepted);
        // Expected in both cases: after a reset the load still ends as a success.
        EXPECT_TRUE(run.log().contains(sc::LogLevel::Info,
                                       "Game Load Successful --> " + savePath(run).string()));
        const fs::path rejected = savePath(run).string() + ".rejected";
        if (e.accepted) {
            EXPECT_EQ(s.Coins, 250);
            // Compared with the edited file, so the changed field must show its new value
            // (HouseLevel 7) and the untouched one its saved value.
            EXPECT_EQ(s.HouseLevel, file["HouseLevel"]);
            EXPECT_EQ(s.UnlockSnowMode, file["UnlockSnowMode"]);
            EXPECT_FALSE(fs::exists(rejected));
        } else {
            SaveData defaults;
            // The reset record already carries the digest of its new file, which a fresh SaveData
            // lacks; copying it lets the comparison cover the other fields.
            defaults.hashOfSaveData = s.hashOfSaveData;
            EXPECT_TRUE(s == defaults) << "every field back at its default";
            EXPECT_EQ(s.Coins, 0);
            EXPECT_EQ(s.RoadLevel, 1);
            EXPECT_TRUE(s.Players.empty());
            EXPECT_EQ(readFile(rejected), edited) << "the rejected file is kept as it was";
            // The refused file has been replaced by one that passes, so the next launch will not
            // reset again.
            EXPECT_TRUE(Trov_SaveLoad::judge(readFile(savePath(run))).digestHolds);
        }
    }
}

TEST(SaveFile, DamagedFilesTakeTheResetPathWithoutACrash) {
    struct Damage {
        const char* what;
        // Takes the text of an intact save and returns what to store in its place.
        std::function<std::string(const std::string&)> make;
    };
    const std::vector<Damage> damages = {
        {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"not JSON", [](const std::string&) { return std::string("\x01garbage{{"); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"a JSON list", [](const std::string&) { return std::string("[1, 2]"); }},
        {"Coins as text",
         [](const std::string& t) {
             json j = json::parse(t);
             j["Coins"] = "lots";
             return j.dump(2);
         }},
        {"Coins beyond an int",
         [](const std::string& t) {
             json j = json::parse(t);
             // An int ends at 2147483647. The value must be refused, not wrapped into a negative
             // number of coins.
             j["Coins"] = 3000000000LL;
             return j.dump(2);
         }},
        {"RoadLevel as a fraction",
         [](const std::string& t) {
             json j = json::parse(t);
             // A fraction is refused too, not cut down to 1.
             j["RoadLevel"] = 1.5;
             return j.dump(2);
         }},
        {"a vehicle that is not an object",
         [](const std::string& t) {
             json j = json::parse(t);
             j["Players"][0] = 3;
             return j.dump(2);
         }},
        {"daily rewards as a number",
         [](const std::string& t) {
             json j = json::parse(t);
             j["dailyRewardsData"] = 5;
             return j.dump(2);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        Progressed run;
        const std::string damaged = d.make(readFile(savePath(run)));
        writeFile(savePath(run), damaged);
        run.nextLaunch();
        EXPECT_TRUE(run.log().contains(sc::LogLevel::Warning, kWarning));
        EXPECT_EQ(SaveData::Instance->Coins, 0);
        // The copy must match byte for byte, even when the damaged file is empty or is not JSON.
        EXPECT_EQ(readFile(savePath(run).string() + ".rejected"), damaged);
        EXPECT_TRUE(Trov_SaveLoad::judge(readFile(savePath(run))).digestHolds);
    }
}

TEST(SaveFile, FilesHoldingMoreThanASaveCanAreRejectedWithTheirPlace) {
    // Each with a digest that holds: only the bounds refuse them.
    auto withPlayers = [](std::size_t count, std::size_t nameBytes) {
        // Builds a save with `count` vehicles. The index in front keeps the names distinct and
        // adds to their length: a 2048-byte filler gives a name of 2049 bytes.
        SaveData s;
        for (std::size_t i = 0; i < count; ++i)
            s.Players.push_back({std::to_string(i) + std::string(nameBytes, 'n'), true});
        return Trov_SaveLoad::fileTextFor(s);
    };
    auto withUnknown = [](json value) {
        SaveData s;
        // The digest covers known fields, so adding an unknown member leaves it valid and the
        // bounds are what must refuse the text.
        json j = json::parse(Trov_SaveLoad::fileTextFor(s));
        j["FromTheFuture"] = std::move(value);
        return j.dump();
    };
    json members = json::object();
    for (int i = 0; i < 150; ++i)
        members["m" + std::to_string(i)] = i;
    // Each pass wraps the value in one more list, ending 20 levels deep.
    json deep = 1;
    for (int i = 0; i < 20; ++i)
        deep = json::array({deep});
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    // Each case goes past one bound: 2 << 20 is 2097152 bytes against 1048576 allowed, and 150
    // members stand against 100.
    const Case cases[] = {
        {"2,000 vehicles", withPlayers(2000, 0),
         "holds more than a save can: /Players: more than 1000 items"},
        {"a 2 KB name", withPlayers(1, 2048),
         "holds more than a save can: /Players/0/Name: a text longer than 1024 bytes"},
        {"a 2 MB unknown member", withUnknown(std::string(2 << 20, 'x')),
         "larger than 1048576 bytes"},
        {"150 members", withUnknown(members),
         "holds more than a save can: /FromTheFuture: more than 100 members"},
        {"lists 20 deep", withUnknown(deep), "holds more than a save can: /FromTheFuture/0/0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // judge works on the text alone, so these cases need neither a run nor a file.
        const auto v = Trov_SaveLoad::judge(c.text);
        EXPECT_FALSE(v.digestHolds);
        // rfind from position 0 tests for a prefix. The path reported for the deep lists goes on
        // past the part given here.
        EXPECT_EQ(v.problem.rfind(c.problem, 0), 0u) << v.problem;
    }
    // And as the game loads one: the reset path, the file kept, the reason logged.
    Progressed run;
    const std::string crowded = withPlayers(2000, 0);
    writeFile(savePath(run), crowded);
    run.nextLaunch();
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Warning, kWarning));
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Info, "/Players: more than 1000 items"));
    EXPECT_EQ(readFile(savePath(run).string() + ".rejected"), crowded);
}

TEST(SaveFile, ACrashBeforeTheRenameLeavesThePreviousFileLoading) {
    Progressed run;
    // What a crash between writing the temporary file and renaming it leaves behind.
    const fs::path tmp = savePath(run).string() + ".tmp";
    // Cut off in the middle of a value: if the load looked at this file it could not parse it and
    // would reset.
    writeFile(tmp, "{\"RemoveAds\": tr");
    run.nextLaunch();
    EXPECT_FALSE(run.log().contains(sc::LogLevel::Warning, kWarning));
    EXPECT_EQ(SaveData::Instance->Coins, 250);
    EXPECT_EQ(SaveData::Instance->RoadLevel, 4);

    // A new value, so the last check can tell this save from the one before the crash.
    SaveData::Instance->Coins = 300;
    ASSERT_TRUE(Trov_SaveLoad::SaveProgress());
    EXPECT_FALSE(fs::exists(tmp)) << "the next save replaces the leftover";
    run.nextLaunch();
    EXPECT_EQ(SaveData::Instance->Coins, 300);
}

TEST(SaveFile, AFolderWhereTheSaveShouldBeIsSetAsideAndTheSaveWritten) {
    CoreRun run;
    const fs::path path = savePath(run);
    // A folder with content cannot simply be replaced by a file, so it has to be moved away first.
    fs::create_directories(path);
    writeFile(path / "inside.txt", "kept");
    // The usual name for a rejected file is taken, so the folder must go to the next one,
    // .rejected.2, and overwrite nothing.
    writeFile(path.string() + ".rejected", "an older rejected file");
    RunLoadOnce();
    EXPECT_TRUE(Trov_SaveLoad::judge(readFile(path)).digestHolds);
    EXPECT_EQ(readFile(path.string() + ".rejected"), "an older rejected file");
    EXPECT_EQ(readFile(fs::path(path.string() + ".rejected.2") / "inside.txt"), "kept");
    // Setting the folder aside happens within the save and does not count as a failure.
    EXPECT_EQ(GameRun::failedSaves(), 0);
}

TEST(SaveFile, SavesThatKeepFailingAreSaidOnceAndCounted) {
    CoreRun run;
    RunLoadOnce();
    const std::string said = "progress is not being saved";
    auto errors = [&] {
        int n = 0;
        // The comparison adds 1 for each error line that holds the phrase, and 0 otherwise.
        for (const auto& line : run.log().lines())
            n += line.level == sc::LogLevel::Error && line.text.find(said) != std::string::npos;
        return n;
    };
    {
        // No save fits in 16 bytes, so writes fail while this object lives. Leaving the block
        // lifts the limit, which the successful save further down relies on.
        sc::test::FileSizeLimit full(16);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(Trov_SaveLoad::SaveProgress());
    }
    // Three failures are counted but give one log line, so a full disk does not flood the log.
    EXPECT_EQ(errors(), 1);
    EXPECT_EQ(GameRun::failedSaves(), 3);
    // A save that works re-arms the message; the next failure is then reported as new.
    EXPECT_TRUE(Trov_SaveLoad::SaveProgress());
    {
        sc::test::FileSizeLimit full(16);
        EXPECT_FALSE(Trov_SaveLoad::SaveProgress());
    }
    EXPECT_EQ(errors(), 2) << "failing again after a save worked is said again";
}

TEST(SaveFile, ProgressResetDeletesAndWritesTheDefaults) {
    Progressed run;
    // Drops the earned record as well as the file, so the 250 coins cannot be written back.
    SaveData::Instance.reset();
    Trov_SaveLoad::DeleteProgress();
    EXPECT_FALSE(fs::exists(savePath(run)));
    Trov_SaveLoad::DeleteProgress();  // no file: nothing happens
    SaveData::Instance = std::make_shared<SaveData>();
    // With the file gone, loading writes one from the fresh record, as on a first run.
    Trov_SaveLoad::LoadProgress();
    EXPECT_EQ(json::parse(readFile(savePath(run)))["Coins"], 0);
}

TEST(SaveFile, EachLaunchStartsWithoutARecordAndLoadsTheFile) {
    Progressed run;
    run.relaunch();
    // The record is a static that would outlive the app, so each launch has to clear it, and
    // Initialized with it, or the file would not be read again.
    EXPECT_EQ(SaveData::Instance, nullptr);
    EXPECT_FALSE(GameManager::Instance().Initialized);
    RunLoadOnce();
    EXPECT_EQ(SaveData::Instance->Coins, 250);
    EXPECT_EQ(SaveData::Instance->Players,
              (std::vector<PlayerStats>{{"Roller", false}, {"Crane", true}}));
}

TEST(SaveFile, CoinsSaturateInsteadOfWrapping) {
    // A save may hold any int (the digest is unkeyed, anyone can write one), and reward cards
    // carry any float: additions stay within int's range.
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int coins;
        double amount;
        int expected;
    };
    // The amount is cut towards zero before it is added: 10 and -2.9 give 10 - 2 = 8, where
    // cutting the sum 7.1 would give 7. NAN adds nothing, and infinity goes to the limit.
    const Case cases[] = {
        {kMax, 500, kMax}, {kMax - 100, 500, kMax}, {kMin, -500, kMin}, {10, 1e30, kMax},
        {10, -1e30, kMin}, {10, 2.9, 12},           {10, -2.9, 8},      {10, NAN, 10},
        {kMax, -kMax, 0},  {0, INFINITY, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " + " + std::to_string(c.amount));
        SaveData s;
        s.Coins = c.coins;
        s.addCoins(c.amount);
        EXPECT_EQ(s.Coins, c.expected);
    }
}

TEST(SaveFile, DailyRewardsRoundTrip) {
    Progressed run;
    SaveData::Instance->dailyRewardsData =
        Trov_DailyRewardsSaveableData{{{"Day1", true}, {"Day2", false}}, "2026-12-24T10:00:00"};
    Trov_SaveLoad::SaveProgress();
    // A copy taken before the relaunch, which drops the record it comes from.
    const auto stored = SaveData::Instance->dailyRewardsData;
    run.nextLaunch();
    EXPECT_FALSE(run.log().contains(sc::LogLevel::Warning, kWarning));
    EXPECT_EQ(SaveData::Instance->dailyRewardsData, stored);
    // The default claim time is the first moment of year 1, in the form WallClock itself writes,
    // so it can be parsed like a real one.
    EXPECT_EQ(Trov_DailyRewardsSaveableData{}.lastRewardClaimTime,
              sc::WallClock::format(sc::WallClock::parse("0001-01-01T00:00:00").value()));
}

// Saves (and reports a task) from onDestroy, as the app ends.
class SavesOnDestroy : public sc::Component {
protected:
    // Runs while the app is being taken down, so the record and the save path must still be usable
    // at that point.
    void onDestroy() override {
        SaveData::Instance->Coins = 777;
        Trov_SaveLoad::SaveProgress();
        GameManager::Instance().TaskComplete();  // no run to reach any more: nothing happens
    }
};

TEST(SaveFile, AComponentEndingWithTheAppStillSaves) {
    Progressed run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Keeper"}]})"));
    // Added after the scene has loaded; the relaunch inside nextLaunch then destroys it along with
    // the old app.
    run.find("Keeper")->addComponent<SavesOnDestroy>();
    run.nextLaunch();
    EXPECT_FALSE(run.log().contains(sc::LogLevel::Warning, kWarning));
    // 777 replaces the 250 of the fixture, so the save made during the teardown reached the file
    // before the new launch read it.
    EXPECT_EQ(SaveData::Instance->Coins, 777);
}

TEST(SaveFile, OutsideARunNothingIsReadOrWritten) {
    { CoreRun ended; }
    // With a record in place, the refusals below come from having no run, not from having nothing
    // to save.
    SaveData::Instance = std::make_shared<SaveData>();
    EXPECT_FALSE(Trov_SaveLoad::SaveProgress());
    EXPECT_FALSE(Trov_SaveLoad::LoadProgress());
    // The path is empty without a run, as there is no data folder to build it from.
    EXPECT_EQ(Trov_SaveLoad::GetSavePath(), "");
    // The record is shared by the tests in this process, so it is not left behind for the next
    // one.
    SaveData::Instance.reset();
}

}  // namespace
}  // namespace sitecrew::testing
