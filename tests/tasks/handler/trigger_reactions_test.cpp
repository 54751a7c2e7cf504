// The task handler's reactions to tagged trigger volumes, driven through the physics world.
#include <gtest/gtest.h>

#include <functional>

#include "core/game_level_data.h"
#include "handler_scene.h"
#include "platform/math/quaternion.h"
#include "platform/sound/audio_source.h"

namespace sitecrew::testing {
namespace {

bool playing(HandlerRun& run, const std::string& path) {
    return run.component<sc::AudioSource>(path)->isPlaying();
}

// WetSand switches the collider's enabled flag and not the object's active flag, so
// active("Truck/Spray") would not show the change.
bool sprayOn(HandlerRun& run) {
    return run.component<sc::BoxCollider>("Truck/Spray")->enabled();
}

// One tag and what entering its volume must do. The effect is checked after the whole 3.5 s wait,
// so it can only test state that lasts that long.
struct EntryCase {
    const char* tag;
    int tasks;  // reported within 3.5 s of entering
    std::function<void(HandlerRun&)> effect;
};

class TriggerEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(TriggerEntry, RunsTheTagsReactionOnly) {
    const EntryCase& c = GetParam();
    HandlerRun run;
    // Level and mode are set because the Parking reaction logs them: 3 and HouseMode give the
    // "3.........HouseMode" its row looks for.
    GameManager::Instance().CurrentLevel = 3;
    GameManager::Instance().SelectedMode = LevelMode::HouseMode;
    ASSERT_TRUE(run.load(truck("Truck", 0) + volume("Volume", c.tag, 20)));
    // The truck's box reaches from x -1 to 1 at the start and the volume from 18 to 22, so nothing
    // touches until this move.
    run.place("Truck", 20);
    run.seconds(3.5);
    EXPECT_EQ(static_cast<int>(run.tasks().size()), c.tasks) << c.tag;
    c.effect(run);
}

// The last row, SandPatch, is the control: a tag without a reaction, checked for the absence of
// the other rows' effects. The tag also becomes the test's name, so each must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Handler, TriggerEntry,
    ::testing::Values(
        EntryCase{"ArrowPoint", 1,
                  [](HandlerRun&) { EXPECT_TRUE(GameManager::Instance().ArrowPoint); }},
        EntryCase{"Open", 0,
                  [](HandlerRun& run) {
                      EXPECT_TRUE(run.log().contains("in open"));
                      EXPECT_TRUE(
                          sc::approximately(run.find("Truck/Ramp")->transform().localRotation(),
                                            sc::Quaternion::euler(-113, 0, 0)));
                  }},
        EntryCase{"WetSand", 0, [](HandlerRun& run) { EXPECT_TRUE(sprayOn(run)); }},
        EntryCase{"Parking", 0,
                  [](HandlerRun& run) {
                      EXPECT_FALSE(run.active("Volume"));
                      // The clip is authored to loop, so it is still playing when the wait ends.
                      EXPECT_TRUE(playing(run, "Hud/CheckPoint"));
                      EXPECT_TRUE(run.log().contains(sc::LogLevel::Info, "3.........HouseMode"));
                  }},
        EntryCase{"ParkingCP", 1,
                  [](HandlerRun& run) {
                      EXPECT_TRUE(run.active("Volume"));
                      EXPECT_TRUE(playing(run, "Hud/CheckPoint"));
                  }},
        EntryCase{"CraneParking", 1,
                  [](HandlerRun& run) {
                      // active() reads the object's own flag, so this shows that the arrow itself
                      // was switched off and not merely hidden along with the truck.
                      EXPECT_FALSE(run.active("Truck/Arrow"));
                      EXPECT_FALSE(run.active("Truck"));
                      EXPECT_TRUE(run.active("AnimCrane"));
                  }},
        EntryCase{"SandPatch", 0,
                  [](HandlerRun& run) {
                      EXPECT_FALSE(GameManager::Instance().ArrowPoint);
                      EXPECT_FALSE(sprayOn(run));
                      EXPECT_TRUE(run.active("Volume"));
                      EXPECT_TRUE(run.active("Truck/Arrow"));
                      EXPECT_FALSE(playing(run, "Hud/CheckPoint"));
                      EXPECT_FALSE(run.log().contains("in open"));
                      EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
                  }}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(TriggerReactions, WetSandTogglesTheSprayColliderOnEachPass) {
    HandlerRun run;
    ASSERT_TRUE(run.load(truck("Truck", 0) + volume("Wet", "WetSand", 20)));
    // The spray is authored disabled, so the first true comes from the entry; the second pass
    // shows that the reaction is not used up. The spray's own trigger sits 5 m up, above the
    // volume's top at 2 m, so enabling it causes no further entry.
    for (int pass = 0; pass < 2; ++pass) {
        run.place("Truck", 20);
        EXPECT_TRUE(sprayOn(run)) << pass;
        run.place("Truck", 0);
        EXPECT_FALSE(sprayOn(run)) << pass;
    }
    EXPECT_TRUE(run.log().contains("getting out"));
    EXPECT_TRUE(run.tasks().empty());
}

TEST(TriggerReactions, ParkingCountsOnceAndParkingCpOnEveryEntry) {
    HandlerRun run;
    ASSERT_TRUE(run.load(truck("Truck", 0) + volume("Spot", "Parking", 20) +
                         volume("Check", "ParkingCP", 40)));
    // The Parking volume switches itself off when entered, so the second pass finds only ParkingCP
    // still there. Parking reports no task, which leaves the two ParkingCP entries as the expected
    // count.
    for (int pass = 0; pass < 2; ++pass) {
        run.place("Truck", 20);
        run.place("Truck", 0);
        run.place("Truck", 40);
        run.place("Truck", 0);
    }
    int parkingLines = 0;
    // The dots join level and mode in the Parking line, so matching them alone counts it whatever
    // the level and mode are.
    for (const sc::LogLine& line : run.log().lines())
        if (line.text.find(".........") != std::string::npos) ++parkingLines;
    EXPECT_EQ(parkingLines, 1);
    EXPECT_EQ(run.tasks().size(), 2u);
}

// Crane parking stops the crane, fades, reports the task after 1 s and at 1.5 s puts the animated
// crane in place of the driven one; the stop started at entry dies with its object, so the drag it
// set is never restored.
TEST(TriggerReactions, CraneParkingRunsTheFinishSequence) {
    HandlerRun run;
    ASSERT_TRUE(run.load(truck("Truck", 0) + volume("Bay", "CraneParking", 20)));
    // Set directly because place() would step two frames at once; the loop below steps singly to
    // catch the frame in which the crane loses control. Its limit on game time ends it if that
    // never happens.
    run.find("Truck")->transform().setPosition({20, 0, 0});
    double entered = -1;
    while (entered < 0 && run.now() < 1) {
        run.frames(1);
        if (!run.driving().canControl) entered = run.now();
    }
    ASSERT_GE(entered, 0) << "the crane never entered the bay";
    // The truck is authored with drag 0.3, so 1 can only come from the stop.
    EXPECT_FLOAT_EQ(run.body().drag, 1);
    EXPECT_FALSE(run.active("Truck/Arrow"));
    EXPECT_TRUE(run.active("Fader"));

    // These waits straddle the two deadlines: 0.9 s after entry is before the report at 1 s, 1.1 s
    // is after it but before the swap at 1.5 s, and 1.6 s is past both.
    run.seconds(0.9);
    EXPECT_TRUE(run.tasks().empty());
    run.seconds(0.2);
    ASSERT_EQ(run.tasks().size(), 1u);
    EXPECT_NEAR(run.tasks()[0] - entered, 1.0, 0.05);
    EXPECT_TRUE(playing(run, "Hud/FadeSound"));
    EXPECT_TRUE(run.active("Truck"));

    run.seconds(0.5);
    EXPECT_TRUE(run.active("AnimCrane"));
    EXPECT_FALSE(run.active("Fader"));
    EXPECT_FALSE(run.active("Truck"));

    // Long enough for a late restore of the drag or a second report to show. The lookup includes
    // inactive objects, so the hidden truck's body can still be read.
    run.seconds(4);
    EXPECT_FLOAT_EQ(run.body().drag, 1);
    EXPECT_EQ(run.tasks().size(), 1u);
}

// A crane has two colliders that can enter the bay (its body and the hook's trigger): one
// parking, one task, one finish, whether they enter together or the second while it runs.
TEST(TriggerReactions, CraneParkingCountsOnceWhicheverOfItsCollidersEnter) {
    // With 0.0 both colliders enter together; with 0.5 the second enters halfway to the task
    // report at 1 s, while the sequence is running.
    for (const double secondAfter : {0.0, 0.5}) {
        SCOPED_TRACE(secondAfter);
        HandlerRun run;
        ASSERT_TRUE(run.load(truck("Truck", 0) + volume("Bay", "CraneParking", 20)));
        auto* hook = run.component<sc::BoxCollider>("Truck/Spray");
        // The spray's trigger stands in for the hook. At its authored height of 5 m it would pass
        // over the bay, so it is brought down to the truck's centre.
        hook->center = {0, 0, 0};
        hook->setEnabled(secondAfter == 0);
        run.place("Truck", 20);
        // For 0.0 this steps no frames, and the enabling below repeats what is already set.
        run.seconds(secondAfter);
        hook->setEnabled(true);
        run.seconds(3);
        EXPECT_EQ(run.tasks().size(), 1u);
        EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
        EXPECT_TRUE(run.active("AnimCrane"));
    }
}

// An attachment the vehicle was authored without is reported by name and the step skipped; the
// vehicle's other reactions still work.
TEST(TriggerReactions, MissingAttachmentIsReportedAndTheGameGoesOn) {
    HandlerRun run;
    // The volumes are 20 m apart, so the truck is in one at a time. ParkingCP comes last: its task
    // shows that the handler still reacts after both missing attachments were reported.
    ASSERT_TRUE(run.load(truck("Truck", 0, {"waterObject", "BackSlope"}) +
                         volume("Wet", "WetSand", 20) + volume("Ramp", "Open", 40) +
                         volume("Check", "ParkingCP", 60)));
    run.place("Truck", 20);
    run.place("Truck", 40);
    run.place("Truck", 60);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "'Truck': waterObject is missing"));
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "'Truck': BackSlope is missing"));
    EXPECT_EQ(run.tasks().size(), 1u);
}

}  // namespace
}  // namespace sitecrew::testing
