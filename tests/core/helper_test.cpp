// Helper: child lookup, the real-time count-down, the grants.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

#include "core/helper.h"
#include "core/load_once.h"
#include "core/save_data.h"
#include "core_test_support.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace sitecrew::testing {
namespace {

using namespace std::chrono_literals;

// Two objects are named Target, and the tag tells which one was found. A is entered before its
// sibling, so the one under the inactive Off wins; a breadth-first search would return Shallow.
TEST(FindChildByName, SearchesDepthFirstFromTheParentInactiveOnesIncluded) {
    CoreRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Root", "children": [
        {"name": "A", "children": [{"name": "Off", "active": false,
                                    "children": [{"name": "Target", "tag": "Deep"}]}]},
        {"name": "Target", "tag": "Shallow"}]}]})"));
    sc::SceneObject& root = *run.find("Root");
    // The parent itself counts as a match, before its children.
    EXPECT_EQ(Helper::FindChildByName(root, "Root"), &root);
    ASSERT_NE(Helper::FindChildByName(root, "Target"), nullptr);
    EXPECT_EQ(Helper::FindChildByName(root, "Target")->tag(), "Deep");
    EXPECT_EQ(Helper::FindChildByName(root, "Off"), run.find("Root/A/Off"));
    // Names are compared with case.
    EXPECT_EQ(Helper::FindChildByName(root, "target"), nullptr);
    // The search never climbs: Root lies above A, so it is not found from there.
    EXPECT_EQ(Helper::FindChildByName(*run.find("Root/A"), "Root"), nullptr);
}

class Host : public sc::Component {};

const sc::LocalTime kNow = sc::WallClock::parse("2026-12-24T10:00:00").value();

// A run whose wall clock reads kNow, with a host component and a text to count into.
struct Countdown : CoreRun {
    // Both pointers belong to objects in the loaded scene, so they are good while Panel exists.
    sc::Text* text = nullptr;
    Host* host = nullptr;
    int ended = 0;
    // options() runs before the base is built, which is why it is static and touches no member.
    Countdown() : CoreRun(options()) {
        EXPECT_TRUE(loadScene(R"({"objects": [{"name": "Panel"}]})"));
        host = &find("Panel")->addComponent<Host>();
        text = &find("Panel")->addComponent<sc::Text>();
        // A marker value: a test that still reads it knows the count-down wrote no text.
        text->text = "untouched";
    }
    static Options options() {
        Options o;
        o.clockStart = kNow;
        return o;
    }
    // The wait began at `from` and lasts `minutes`. The end callback captures this, so the fixture
    // has to outlive the count-down.
    void start(sc::LocalTime from, float minutes) {
        Helper::StartRealtimeCountdown(*host, from, minutes, "Next reward in {0}!",
                                       text->handle<sc::Text>(), [this] { ++ended; });
    }
};

TEST(RealtimeCountdown, ShowsTheRemainingTimeLessOneSecondFromTheFirstTick) {
    Countdown run;
    // 2 minutes are 120 s, less the 30 s already gone. The log gives 90, while the first text
    // already shows 89, as 0:1:29.
    run.start(kNow - 30s, 2);  // 90 s left
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Info, "90 total seconds..."));
    EXPECT_EQ(run.text->text, "Next reward in 0:1:29!");
    run.seconds(1);
    EXPECT_EQ(run.text->text, "Next reward in 0:1:28!");
    // 89 s have now passed, so the text reads zero one second before the end callback is due.
    run.seconds(88);
    EXPECT_EQ(run.text->text, "Next reward in 0:0:0!");
    EXPECT_EQ(run.ended, 0);
    // The extra tenth carries the clock past the 90 s mark, so the last tick does not hang on
    // rounding.
    run.seconds(1.1);
    EXPECT_EQ(run.ended, 1);
}

TEST(RealtimeCountdown, TruncatesTheDurationToWholeMinutesAndRunsAtTimeScaleZero) {
    Countdown run;
    // Set before the start, so a wait that used scaled time would never advance.
    run.engine().time().setTimeScale(0);
    // 23.9 is cut to 23 minutes, or 1380 s; the first text shows 1379 s, which is 22:59.
    run.start(kNow, 23.9f);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Info, "1380 total seconds..."));
    EXPECT_EQ(run.text->text, "Next reward in 0:22:59!");
    run.seconds(60);
    EXPECT_EQ(run.text->text, "Next reward in 0:21:59!");
}

TEST(RealtimeCountdown, AStartFurtherBackThanItsDurationEndsAtOnceWithoutText) {
    Countdown run;
    // 120 s less 180 s is negative, so the end callback runs inside the start call, before any
    // frame.
    run.start(kNow - 3min, 2);
    EXPECT_EQ(run.ended, 1);
    EXPECT_EQ(run.text->text, "untouched");
    // More time must not call the end a second time.
    run.seconds(2);
    EXPECT_EQ(run.ended, 1);
}

TEST(RealtimeCountdown, TextDropsDaysAndDoesNotPad) {
    EXPECT_EQ(Helper::countdownText(0), "0:0:0");
    EXPECT_EQ(Helper::countdownText(3600 + 5 * 60 + 7), "1:5:7");
    // 26 hours and 1 second: the full day is dropped and 2 hours remain.
    EXPECT_EQ(Helper::countdownText(26 * 3600 + 1), "2:0:1");
}

TEST(Grants, UnlockEverythingOpensAllAndWritesFourTimes) {
    // The process id keeps test processes running side by side from sharing a trace.
    const auto trace =
        std::filesystem::temp_directory_path() / ("core-grants-" + std::to_string(::getpid()));
    {
        sc::testing::TestRun::Options o;
        o.tracePath = trace.string();
        CoreRun run(o);
        RunLoadOnce();  // one save: the new file
        SaveData& s = *SaveData::Instance;
        // One unlocked vehicle among locked ones: the grant has to open the rest and leave that
        // one open.
        s.Players = {{"Dump", true}, {"Crane", false}, {"Fork", true}};
        Helper::UnlockEverything();

        EXPECT_TRUE(s.UnlockEverything && s.RemoveAds && s.UnlockLevels && s.UnlockModes);
        for (const PlayerStats& p : s.Players)
            EXPECT_FALSE(p.Lock) << p.Name;
        // Each level is raised to its mode's total, the same numbers a new save file stores in its
        // Total fields.
        EXPECT_EQ(s.RoadLevel, 10);
        EXPECT_EQ(s.TunnelLevel, 11);
        EXPECT_EQ(s.HouseLevel, 16);
        EXPECT_EQ(s.BridgeLevel, 10);
        EXPECT_EQ(s.RailwayLevel, 12);
        EXPECT_EQ(s.SnowLevel, 13);
        EXPECT_FALSE(s.UnlockHouseMode || s.UnlockBridgeMode || s.UnlockNewMode || s.UnlockSnowMode)
            << "the per-mode flags are never granted";
        const auto file = nlohmann::json::parse(readFile(savePath(run)));
        EXPECT_EQ(file["UnlockEverything"], true) << "the last write holds it all";
        EXPECT_EQ(file["SnowLevel"], 13);
        EXPECT_TRUE(Trov_SaveLoad::judge(readFile(savePath(run))).digestHolds);
    }
    // Read after the block has ended the run: one save from the first load, four from the grant.
    EXPECT_EQ(savesIn(trace), 1 + 4);
    std::filesystem::remove(trace);
}

TEST(Grants, EachGrantSavesItsChange) {
    CoreRun run;
    RunLoadOnce();
    Helper::RemoveAds();
    EXPECT_EQ(nlohmann::json::parse(readFile(savePath(run)))["RemoveAds"], true);
    // A new record has UnlockModes set already; without clearing it the check below would pass
    // even if the grant did nothing.
    SaveData::Instance->UnlockModes = false;
    Helper::UnlockAllModes();
    EXPECT_EQ(nlohmann::json::parse(readFile(savePath(run)))["UnlockModes"], true);
}

}  // namespace
}  // namespace sitecrew::testing
