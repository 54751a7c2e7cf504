// The task handler's timed vehicle sequences: stop, restore, tipping, cement filling and the
// delayed vehicle enabling by level number.
#include <gtest/gtest.h>

#include <functional>

#include "handler_scene.h"
#include "platform/math/quaternion.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/player_vehicles.h"

namespace sitecrew::testing {
namespace {

// Compares the local rotation, so the expected angles are relative to the parent: after tipping,
// the door reads -150 about x even though the body it hangs on has itself turned to -10. The path
// must name an existing object, because the result of find is used unchecked.
bool turnedTo(HandlerRun& run, const std::string& path, sc::Vector3 euler) {
    return sc::approximately(run.find(path)->transform().localRotation(),
                             sc::Quaternion::euler(euler), 1e-3f);
}

// Gives each test its own run holding one truck named "Truck". The ASSERT in SetUp keeps a test
// body from running on a scene that failed to load.
class Sequences : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.load(truck("Truck", 0))); }
    HandlerRun run;
};

// The stop takes control away for good and restores the drag it found once the time is up.
TEST_F(Sequences, StopVehicleLeavesTheVehicleUncontrolledWithItsOldDrag) {
    run.handler().StopVehicle(2.0f);
    EXPECT_FALSE(run.driving().canControl);
    EXPECT_FLOAT_EQ(run.body().drag, 1);
    // The two waits straddle the end of the stop: at 1.9 s the braking drag of 1 still holds, and
    // at 2.1 s the 2 s are over and the earlier 0.3 is back. Control stays off at both points.
    run.seconds(1.9);
    EXPECT_FLOAT_EQ(run.body().drag, 1);
    run.seconds(0.2);
    EXPECT_FLOAT_EQ(run.body().drag, 0.3f);
    EXPECT_FALSE(run.driving().canControl);
}

// Overlapping stops do not coordinate: each puts back the drag it found when it began.
TEST_F(Sequences, OverlappingStopsRestoreWhatEachRemembered) {
    run.handler().StopVehicle(2.0f);  // remembers 0.3
    run.seconds(1.5);
    run.handler().StopVehicleWithDrag(5);  // remembers 1, lasts 1 s
    EXPECT_FLOAT_EQ(run.body().drag, 5);
    // Now at 2.1 s. The first stop began at 0 and ends at 2.0, so it writes back its 0.3 even
    // though the second stop, running from 1.5 to 2.5, still wants 5.
    run.seconds(0.6);
    EXPECT_FLOAT_EQ(run.body().drag, 0.3f);
    // At 2.6 s the second stop has ended too and writes back the 1 it found, which was the first
    // stop's braking value. The last stop to end decides, so the truck is left with 1 and not its
    // original 0.3.
    run.seconds(0.5);
    EXPECT_FLOAT_EQ(run.body().drag, 1);
}

// The starting values all differ from the expected ones, so each check proves a change. Nothing
// may move before the 0.5 s delay is over, hence the samples at 0.4 and 0.6 s. The drag ends at a
// fixed 1, neither the 7 set here nor the 0.3 the truck was loaded with.
TEST_F(Sequences, RestoreGivesControlBackWithDragOneAndADynamicBody) {
    run.driving().canControl = false;
    run.body().drag = 7;
    run.body().isKinematic = true;
    run.handler().MakeVehicleNormalAgainwithdelay(0.5f);
    run.seconds(0.4);
    EXPECT_FALSE(run.driving().canControl);
    EXPECT_FLOAT_EQ(run.body().drag, 7);
    run.seconds(0.2);
    EXPECT_TRUE(run.driving().canControl);
    EXPECT_FLOAT_EQ(run.body().drag, 1);
    EXPECT_FALSE(run.body().isKinematic);
}

// Samples the sequence between its stages. At 3.1 s the body has reached -10 while the dump is
// still hidden; at 4.1 s the door has reached -150 and the dump shows.
TEST_F(Sequences, TippingRaisesTheBodyThenOpensTheDoorThenDumps) {
    run.handler().OpenBackContainer();
    run.seconds(3.1);
    EXPECT_TRUE(turnedTo(run, "Truck/Body", {-10, 0, 0}));
    EXPECT_FALSE(run.active("Truck/Dump"));
    run.seconds(1.0);
    EXPECT_TRUE(turnedTo(run, "Truck/Body/Door", {-150, 0, 0}));
    EXPECT_TRUE(run.active("Truck/Dump"));
    // The dump must be visible with its collider switched off, so being active is not enough to
    // pass.
    EXPECT_FALSE(run.component<sc::BoxCollider>("Truck/Dump")->enabled());
}

TEST_F(Sequences, CementFillingReportsTheTaskAfterTenSeconds) {
    run.driving().canControl = false;
    // FillingCementTruck only returns the sequence; startSequence sets it going. The log line and
    // the falling cement are checked before any time passes, so the first stretch has to run
    // inside this call.
    run.handler().startSequence(run.handler().FillingCementTruck());
    EXPECT_TRUE(run.log().contains("Filling ..."));
    EXPECT_TRUE(run.active("FallingCement"));
    // At 9.9 s no task has been reported and control is still off. By 10.1 s one report has
    // arrived, control is back and the cement is hidden again.
    run.seconds(9.9);
    EXPECT_TRUE(run.tasks().empty());
    EXPECT_FALSE(run.driving().canControl);
    run.seconds(0.2);
    EXPECT_EQ(run.tasks().size(), 1u);
    EXPECT_TRUE(run.driving().canControl);
    EXPECT_FALSE(run.active("FallingCement"));
}

// Starts three moves in the same frame to show that they run side by side without cancelling one
// another. Each part turns by its own angle, and the side turns about z where the blade and the
// ramp turn about x.
TEST_F(Sequences, AttachmentMovesTurnTheirParts) {
    run.handler().FrontCleanerMoveUp();
    run.handler().OpenSide();
    run.handler().OpenTrailerBack();
    run.seconds(3.1);
    EXPECT_TRUE(turnedTo(run, "Truck/Blade", {-30, 0, 0}));
    EXPECT_TRUE(turnedTo(run, "Truck/Side", {0, 0, -170}));
    EXPECT_TRUE(turnedTo(run, "Truck/Ramp", {-113, 0, 0}));
    run.handler().CloseTrailerBack();
    // The ramp is already flat 1.6 s into the close, yet its sound must still be silent. One more
    // second makes 2.6 s, just past the 2.5 s at which it plays.
    run.seconds(1.6);
    EXPECT_TRUE(turnedTo(run, "Truck/Ramp", {0, 0, 0}));
    EXPECT_FALSE(run.component<sc::AudioSource>("Truck/Ramp")->isPlaying());
    run.seconds(1.0);  // the ramp's sound comes 2.5 s after the close began
    EXPECT_TRUE(run.component<sc::AudioSource>("Truck/Ramp")->isPlaying());
}

// The first check compares pointers, so the level must hold the truck's own arrow component and
// not a copy or another arrow. Hiding comes before showing, so the last check cannot pass merely
// because the arrow was active from the start.
TEST_F(Sequences, TargetArrowBecomesTheLevelsArrowAndShowsOrHides) {
    run.handler().SetTargetArrow();
    EXPECT_EQ(run.levelArrow(), run.component<ArrowLookAt>("Truck/Arrow"));
    run.handler().EnableDisableTargetArrow(false);
    EXPECT_FALSE(run.active("Truck/Arrow"));
    run.handler().EnableDisableTargetArrow(true);
    EXPECT_TRUE(run.active("Truck/Arrow"));
}

// A vehicle nested under a level object by the designer moves on its own once it starts.
TEST(HandlerStart, DetachesTheVehicleFromItsParent) {
    // Nested, the attachment paths would differ; the parts do not matter here.
    const std::vector<std::string> kAllParts = {
        "TargetArrow",       "BackSlope", "TrailerSide1", "FrontCleaner", "BackContainer",
        "BackContainerDoor", "Particles", "waterObject",  "CementObject", "AnimationCrane"};
    HandlerRun run;
    // The text from truck() opens with the comma and space that separate it from an earlier
    // object. As the first entry of "children" it must not have them, so substr(2) cuts them off.
    ASSERT_TRUE(run.load(R"(, {"name": "LevelRoot", "transform": {"position": [5, 0, 0]},
                              "children": [)" +
                         truck("Truck", 3, kAllParts).substr(2) + "]}"));
    sc::Transform& t = run.find("Truck")->transform();
    EXPECT_EQ(t.parent(), nullptr);
    // The parent sits at x = 5 and the truck at 3 inside it, so its world x is 8. Detaching must
    // keep that world position; keeping the local one would give 3.
    EXPECT_NEAR(t.position().x, 8, 1e-4);
}

// The truck is built without its ramp and its particles. Closing the missing ramp logs no error,
// while tipping without particles logs one that names the truck and the part. The door must still
// reach -150, so the missing part does not cut the sequence short.
TEST(SequencesWithoutParts, ClosingAMissingRampIsQuietOtherMissingPartsAreReported) {
    HandlerRun run;
    ASSERT_TRUE(run.load(truck("Truck", 0, {"BackSlope", "Particles"})));
    run.handler().CloseTrailerBack();
    EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
    run.handler().OpenBackContainer();
    run.seconds(4.1);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "'Truck': Particles is missing"));
    EXPECT_TRUE(turnedTo(run, "Truck/Body/Door", {-150, 0, 0}));
}

// --- delayed vehicle enabling ---------------------------------------------------------------

struct LevelCase {
    int level;
    bool rampCloses;  // on the vehicle to enable
    // Covers everything that changes together: the current player, control of the next truck, the
    // camera's target, the level arrow and the calling handler switching itself off.
    bool handsOver;
    bool placed;  // at the collision object
};

class EnableVehicleWithDelay : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EnableVehicleWithDelay, FadesReportsAndActsByLevelNumber) {
    const LevelCase& c = GetParam();
    HandlerRun run;
    // The next truck starts at x = 30 and the spot lies at x = 50, z = 7, turned by 90 degrees.
    // The later test for x above 49 and z above 6 therefore holds only if the truck was really
    // moved.
    ASSERT_TRUE(run.load(truck("Truck", 0) + truck("Next", 30) +
                         R"(, {"name": "Spot", "transform": {"position": [50, 0, 7],
                               "rotation": [0, 90, 0]}})"));
    GameManager::Instance().CurrentLevel = c.level;
    GameManager::Instance().SelectedMode = LevelMode::SnowMode;  // not consulted
    // Opens the ramp by hand so that closing it can be seen. At levels that leave it alone it
    // stays at -113, and the comparison with zero must come out false.
    run.find("Next/Ramp")->transform().setLocalEulerAngles({-113, 0, 0});
    run.driving("Next").canControl = false;
    const double start = run.now();
    CollisionHandler& handler = run.handler();
    handler.startSequence(handler.EnableVehicleWithDelay(run.find("Next")->handle(),
                                                         run.find("Spot")->transform().handle()));
    EXPECT_TRUE(run.active("Fader"));
    run.seconds(0.9);
    EXPECT_TRUE(run.tasks().empty());
    run.seconds(0.2);
    ASSERT_EQ(run.tasks().size(), 1u);
    // Each entry in tasks() is the time of a report, so its distance from the start gives the
    // delay: one second, within 0.05.
    EXPECT_NEAR(run.tasks()[0] - start, 1.0, 0.05);
    EXPECT_TRUE(run.component<sc::AudioSource>("Hud/FadeSound")->isPlaying());
    // This makes 2.7 s in all, enough for the fade to finish and, where the level asks for it, for
    // the ramp to close.
    run.seconds(1.6);
    EXPECT_FALSE(run.active("Fader"));

    const auto& player = run.engine().module<sc::PlayerVehicles>().player();
    // Comparing each outcome with the flag tests both directions: a level that should not hand
    // over fails here if any one of these things changes anyway.
    EXPECT_EQ(player.get() == &run.driving("Next"), c.handsOver);
    EXPECT_EQ(run.driving("Next").canControl, c.handsOver);
    EXPECT_EQ(
        run.component<sc::FollowCamera>("Camera")->target.get() == &run.find("Next")->transform(),
        c.handsOver);
    EXPECT_EQ(!run.handler().enabled(), c.handsOver);  // the calling handler steps aside
    EXPECT_EQ(run.active("LevelArrow"), c.handsOver);
    EXPECT_EQ(turnedTo(run, "Next/Ramp", {0, 0, 0}), c.rampCloses);
    const sc::Vector3 at = run.find("Next")->transform().position();
    EXPECT_EQ(at.x > 49 && at.z > 6, c.placed) << at.x << ", " << at.z;
    if (c.placed) {
        EXPECT_TRUE(sc::approximately(run.find("Next")->transform().rotation(),
                                      sc::Quaternion::euler(0, 90, 0), 1e-3f));
    }
}

// A level's trigger starts the same sequence from the scene, on the handler it names.
TEST(EnableVehicleWithDelayFromTheScene, ASceneEventHandsOverBehindTheFade) {
    HandlerRun run;
    ASSERT_TRUE(run.load(truck("Truck", 0) + truck("Next", 30) + R"(,
      {"name": "Relay", "active": false, "components": [{"type": "OnEnableDisable", "Enable": [
        {"target": {"path": "Truck"}, "component": "CollisionHandler",
         "op": "EnableVehicleWithDelay", "arg": {"path": "Next"}}]}]})"));
    GameManager::Instance().CurrentLevel = 1;
    run.find("Next/Ramp")->transform().setLocalEulerAngles({-113, 0, 0});
    run.find("Relay")->setActive(true);
    EXPECT_TRUE(run.active("Fader"));
    run.seconds(1.1);
    ASSERT_EQ(run.tasks().size(), 1u);
    run.seconds(1.6);
    EXPECT_EQ(run.engine().module<sc::PlayerVehicles>().player().get(), &run.driving("Next"));
    EXPECT_TRUE(turnedTo(run, "Next/Ramp", {0, 0, 0}));
    EXPECT_FALSE(run.handler().enabled());
    EXPECT_FALSE(run.active("Fader"));
}

// Levels 1 and 11 close the ramp and hand over, 3 and 13 only hand over, 22 only closes the ramp,
// 36 and 44 only place the truck, and 2 does none of these. The level number becomes the test
// name, as in "Level22", and names must be unique, so a level can be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Handler, EnableVehicleWithDelay,
    ::testing::Values(LevelCase{1, true, true, false}, LevelCase{2, false, false, false},
                      LevelCase{3, false, true, false}, LevelCase{11, true, true, false},
                      LevelCase{13, false, true, false}, LevelCase{22, true, false, false},
                      LevelCase{36, false, false, true}, LevelCase{44, false, false, true}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace sitecrew::testing
