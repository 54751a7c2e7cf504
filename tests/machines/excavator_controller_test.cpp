// The excavator: tool choice, joints easing toward their end stops with their sounds, the body's
// speed guard, scooping and pouring, the drill's spin, the track scroll.
#include "machines/excavator_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "game_test_run.h"
#include "machines/excavator_bucket.h"
#include "machines/excavator_tyre.h"
#include "machines/object_rotator.h"
#include "platform/data/type_registry.h"
#include "platform/looks/material_library.h"
#include "platform/math/quaternion.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/driving_component.h"

namespace sitecrew::testing {
namespace {

using sc::Quaternion;
using sc::Vector3;

// One excavator on its own: every joint, both tools, a sound per joint direction. The bucket
// rests at X 45; curling goes toward X 5 (scoops below 15), opening toward X 85 (pours above 70).
// `more` adds objects (a leading comma each).
std::string excavatorScene(const std::string& more = "") {
    // Tyre, Controls, DrillBtn and Drill start switched off so that tests can see the controller
    // turn them on. The body is kinematic and the car out of control, so the machine stands still.
    // The sounds loop, so one that has fallen silent was stopped and did not just run out. `more`
    // lands inside the objects array, after DrillBtn.
    return R"({"objects": [
  {"name": "Excavator", "components": [
     {"type": "RigidBody", "isKinematic": true},
     {"type": "BoxCollider", "size": [2, 1, 3]},
     {"type": "DrivingComponent", "canControl": false},
     {"type": "ExcavatorTyre", "enabled": false, "tyreMaterial": "Tracks"},
     {"type": "Excavator_Controller",
      "Driller": {"path": "Excavator/Drill"}, "ex_bucket": {"path": "Excavator/Bucket"},
      "Bucket": {"path": "Excavator/Bucket"}, "Moving_Arm": {"path": "Excavator/Arm"},
      "Rotating_Base": {"path": "Excavator/Base"}, "Body": {"path": "Excavator/Body"},
      "Drill_Rotation_Range_positive": [0, 0, 30], "Drill_Rotation_Range_negative": [0, 0, -30],
      "Bucket_Rotation_Range_positive": [5, 0, 0], "Bucket_Rotation_Range_negative": [85, 0, 0],
      "Bucket_Rotation_Pick": 15, "Bucket_Rotation_Drop": 70,
      "Arm_Rotation_Range_positive": [40, 0, 0], "Arm_Rotation_Range_negative": [-40, 0, 0],
      "Base_Rotation_Range_positive": [0, 80, 0], "Base_Rotation_Range_negative": [0, -80, 0],
      "Body_Rotation_Range_positive": [0, 0, 20], "Body_Rotation_Range_negative": [0, 0, -20],
      "excavatorTyre": {"path": "Excavator", "component": "ExcavatorTyre"},
      "excavatorBucket": {"path": "Excavator/Bucket", "component": "ExcavatorBucket"},
      "controls": {"path": "Controls"}, "DrillBtn": {"path": "DrillBtn"},
      "BucketSound": {"path": "Excavator/BucketSound", "component": "AudioSource"},
      "BodySound": {"path": "Excavator/BodySound", "component": "AudioSource"},
      "ArmSoundUp": {"path": "Excavator/ArmUp", "component": "AudioSource"},
      "ArmSoundDown": {"path": "Excavator/ArmDown", "component": "AudioSource"},
      "BaseSoundUp": {"path": "Excavator/BaseUp", "component": "AudioSource"},
      "BaseSoundDown": {"path": "Excavator/BaseDown", "component": "AudioSource"},
      "DrillSound": {"path": "Excavator/DrillSound", "component": "AudioSource"}}],
   "children": [
     {"name": "Body"}, {"name": "Base"}, {"name": "Arm"},
     {"name": "Bucket", "transform": {"position": [0, 0, 6], "rotation": [45, 0, 0]},
      "components": [
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "ExcavatorBucket", "filledView": {"path": "Excavator/Bucket/Filled"},
         "dropPartical": {"path": "Excavator/Pour", "component": "ParticleSystem"},
         "BucketSound": {"path": "Excavator/Bucket/Scoop", "component": "AudioSource"}}],
      "children": [
        {"name": "Filled", "active": false},
        {"name": "Scoop", "components": [{"type": "AudioSource", "clip": "scoop", "loop": true}]}]},
     {"name": "Drill", "active": false, "children": [
        {"name": "Head"},
        {"name": "Bit", "components": [{"type": "ObjectRotator", "RotateAxis": "Y"}]}]},
     {"name": "Pour", "components": [
        {"type": "ParticleSystem", "playOnAwake": false, "loop": false},
        {"type": "AudioSource", "clip": "pour", "loop": true}]},
     {"name": "BucketSound", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "BodySound", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "ArmUp", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "ArmDown", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "BaseUp", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "BaseDown", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "DrillSound", "components": [{"type": "AudioSource", "clip": "drill", "loop": true}]}]},
  {"name": "Controls", "active": false},
  {"name": "DrillBtn", "active": false})" +
           more + "]}";
}

// Loads the scene and runs one frame, so a test begins with the components started and `ex` set.
// The load is checked with EXPECT because gtest's fatal assertions can't be used in a constructor.
struct Excavator : GameTestRun {
    Excavator_Controller* ex = nullptr;
    explicit Excavator(const std::string& more = "") {
        EXPECT_TRUE(loadScene(excavatorScene(more)));
        ex = component<Excavator_Controller>("Excavator");
        frames(1);
    }
    // `sound` is a path below the excavator, so a nested source such as "Bucket/Scoop" works too.
    bool playing(const std::string& sound) {
        return component<sc::AudioSource>("Excavator/" + sound)->isPlaying();
    }
    // The local rotation, so only the joint's own turn is compared, whatever its parent does.
    Quaternion rotation(const std::string& joint) {
        return find("Excavator/" + joint)->transform().localRotation();
    }
    // Degrees about X. The bucket moves between 5 and 85, short of 90, where an Euler X angle
    // would turn back and stop telling positions apart.
    float bucketAngle() { return find("Excavator/Bucket")->transform().localEulerAngles().x; }
    ObjectRotator& bit() { return *component<ObjectRotator>("Excavator/Drill/Bit"); }
};

// The scene leaves Controls inactive and the tyre disabled, and assigns neither `rotater` nor
// `playerCar`, so each check shows something the start did. The bit lies under the inactive Drill,
// so the search has to reach inactive children.
TEST(ExcavatorStart, ShowsTheControlsEnablesTheTracksAndFindsTheBitAndTheCar) {
    Excavator run;
    EXPECT_TRUE(run.find("Controls")->activeSelf());
    EXPECT_TRUE(run.component<ExcavatorTyre>("Excavator")->enabled());
    EXPECT_EQ(run.ex->rotater.get(), &run.bit());
    EXPECT_EQ(run.ex->playerCar.get(), run.component<sc::DrivingComponent>("Excavator"));
    EXPECT_FALSE(run.log().contains(sc::LogLevel::Error, "Excavator_Controller"));
}

TEST(ExcavatorStart, NamesWhatTheAuthorLeftOut) {
    GameTestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Bare", "components": [
        {"type": "Excavator_Controller"}, {"type": "ExcavatorTyre"}]}]})"));
    // Every control at once on a controller with nothing assigned: no joint, sound or bit to
    // touch, and nothing breaks.
    for (const char* axis : {"Bucket", "Arm", "Base", "Body"})
        run.input().setAxis(axis, 1);
    run.input().pressKey("D");
    run.frames(3);
    // The message names the object and what it lacks, here an unassigned field and a component
    // that isn't there; the tyre reports its own lack separately.
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "Excavator_Controller on Bare lacks"));
    EXPECT_TRUE(run.log().contains("Moving_Arm"));
    EXPECT_TRUE(run.log().contains("a DrivingComponent"));
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "ExcavatorTyre on Bare needs"));
}

TEST(ExcavatorTool, DrillThenBucketShowsBothAndKeepsTheDrillsEndOrientations) {
    Excavator run;
    // 7 is neither the bucket (0) nor the drill (1), and such a value leaves the authored choice
    // alone.
    run.ex->ActiveFeature(7);
    EXPECT_EQ(run.ex->Bucket.get(), run.find("Excavator/Bucket"));
    EXPECT_FALSE(run.find("Excavator/Drill")->activeSelf());

    run.ex->ActiveFeature(1);
    EXPECT_EQ(run.ex->Bucket.get(), run.find("Excavator/Drill"));
    EXPECT_TRUE(run.find("Excavator/Drill")->activeSelf());
    EXPECT_TRUE(run.find("DrillBtn")->activeSelf());
    // Choosing the drill puts its end orientations into the bucket's range fields, which is how
    // one "Bucket" control can serve both tools.
    EXPECT_EQ(run.ex->Bucket_Rotation_Range_positive, (Vector3{0, 0, 30}));
    EXPECT_EQ(run.ex->Bucket_Rotation_Range_negative, (Vector3{0, 0, -30}));

    run.ex->ActiveFeature(0);
    EXPECT_EQ(run.ex->Bucket.get(), run.find("Excavator/Bucket"));
    EXPECT_TRUE(run.find("Excavator/Bucket")->activeSelf());
    EXPECT_TRUE(run.find("Excavator/Drill")->activeSelf());
    EXPECT_FALSE(run.find("DrillBtn")->activeSelf());
    // Going back to the bucket switches the object and the button but not the ranges: they still
    // hold the drill's 30 about Z, not the bucket's 5 about X.
    EXPECT_EQ(run.ex->Bucket_Rotation_Range_positive, (Vector3{0, 0, 30}));

    // In drill mode the "Bucket" control turns the drill.
    run.ex->ActiveFeature(1);
    run.input().setAxis("Bucket", 1);
    run.frames(1);
    // A positive value turns toward the negative range. In one frame the drill covers half the way
    // from 0 to -30 about Z, so it stands at -15.
    EXPECT_TRUE(sc::approximately(
        run.rotation("Drill"),
        Quaternion::slerp(Quaternion::identity(), Quaternion::euler(0, 0, -30), 0.5f)));
}

TEST(ExcavatorTool, ScenesAndTheRunnerReachTheToolChoiceAndTheArmReset) {
    GameTestRun run;
    ASSERT_TRUE(run.loadScene(excavatorScene(R"(, {"name": "Crook",
        "transform": {"rotation": [10, 20, 30]}, "components": [{"type": "ArmRotate"}]})")));
    // The calls go by type and method name, as scene events do, so this fails if either method is
    // no longer registered, even though direct calls would still compile.
    auto& types = sc::TypeRegistry::instance();
    ASSERT_TRUE(types.call(*run.find("Excavator"), "Excavator_Controller", "ActiveFeature",
                           sc::EventArg(1)));
    EXPECT_TRUE(run.find("Excavator/Drill")->activeSelf());
    ASSERT_TRUE(types.call(*run.find("Crook"), "ArmRotate", "RotateArm", sc::EventArg()));
    EXPECT_TRUE(
        sc::approximately(run.find("Crook")->transform().localRotation(), Quaternion::identity()));
}

// One frame of each control at 60 frames per second: the joint covers frame time x rate of the
// way to the end stop its sign points at, and that direction's sound runs.
struct JointCase {
    const char* name;
    const char* axis;
    // Only the sign counts: 0.3 and -0.2 are expected to move their joints by the same share of
    // the way as a full 1 or -1.
    float value;
    const char* joint;
    Vector3 end;
    float share;  // 1/60 x 30 for the bucket and arm, half of that for the base and body
    // True for the bucket and arm, which interpolate with slerp; false for the base and body,
    // which use lerp. The two give slightly different rotations part of the way along, so the
    // expected value must use the same one.
    bool spherical;
    const char* sound;
    const char* silent;  // the other direction's sound, or ""
};

class ExcavatorJoints : public ::testing::TestWithParam<JointCase> {};

// The first frame is checked against an exact share of the way: the bucket curls from 45 to 25,
// half of the 40 degrees to its stop at 5. The long hold after it checks only that the joint
// closes in steadily, and the release that it stays put.
TEST_P(ExcavatorJoints, EaseTowardTheirEndStopWithTheirSound) {
    const JointCase& c = GetParam();
    Excavator run;
    const Quaternion before = run.rotation(c.joint);
    run.input().setAxis(c.axis, c.value);
    run.frames(1);
    const Quaternion end = Quaternion::euler(c.end);
    const Quaternion expected = c.spherical ? Quaternion::slerp(before, end, c.share)
                                            : Quaternion::lerp(before, end, c.share);
    EXPECT_TRUE(sc::approximately(run.rotation(c.joint), expected)) << c.name;
    EXPECT_TRUE(run.playing(c.sound)) << c.name;
    // An empty string marks a joint with one sound for both directions, which leaves no other
    // sound to check.
    if (*c.silent) {
        EXPECT_FALSE(run.playing(c.silent)) << c.name;
    }

    // Held on, it eases in and never passes the stop; let go, it stays and falls silent.
    float last = Quaternion::angle(run.rotation(c.joint), end);
    // Each frame covers a fixed share of what is left, so the gap shrinks quickly at first and
    // then ever more slowly. The small allowance in the comparison absorbs float rounding near the
    // stop.
    for (int i = 0; i < 120; ++i) {
        run.frames(1);
        const float now = Quaternion::angle(run.rotation(c.joint), end);
        EXPECT_LE(now, last + 1e-3f) << c.name;
        last = now;
    }
    EXPECT_LT(last, 0.5f) << c.name;
    run.input().setAxis(c.axis, 0);
    // Read before any frame runs with the control released, so a drift in the very first of them
    // would show.
    const Quaternion held = run.rotation(c.joint);
    run.frames(5);
    EXPECT_TRUE(sc::approximately(run.rotation(c.joint), held)) << c.name;
    EXPECT_FALSE(run.playing(c.sound)) << c.name;
}

// For the bucket, arm and base a positive control heads for the negative range, and a negative one
// for the positive range. The body is the other way round: +1 goes to +20. The last argument makes
// the case names part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    EveryJointAndDirection, ExcavatorJoints,
    ::testing::Values(
        JointCase{"BucketCurls", "Bucket", -1, "Bucket", {5, 0, 0}, 0.5f, true, "BucketSound", ""},
        JointCase{
            "BucketOpens", "Bucket", 0.3f, "Bucket", {85, 0, 0}, 0.5f, true, "BucketSound", ""},
        JointCase{"ArmDown", "Arm", -1, "Arm", {40, 0, 0}, 0.5f, true, "ArmDown", "ArmUp"},
        JointCase{"ArmUp", "Arm", 1, "Arm", {-40, 0, 0}, 0.5f, true, "ArmUp", "ArmDown"},
        JointCase{
            "BaseDown", "Base", -0.2f, "Base", {0, 80, 0}, 0.25f, false, "BaseDown", "BaseUp"},
        JointCase{"BaseUp", "Base", 1, "Base", {0, -80, 0}, 0.25f, false, "BaseUp", "BaseDown"},
        JointCase{"BodyPositive", "Body", 1, "Body", {0, 0, 20}, 0.25f, false, "BodySound", ""},
        JointCase{"BodyNegative", "Body", -1, "Body", {0, 0, -20}, 0.25f, false, "BodySound", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Let go near the front, the base finds the front by itself; let go further out, it stays.
TEST(ExcavatorBase, LetGoNearTheFrontItSettlesThereFurtherOutItStays) {
    struct Case {
        float heldSeconds;
        bool settlesAtFront;
    };
    for (const Case c : {Case{0.05f, true}, Case{1.5f, false}}) {
        Excavator run;
        // At the default rate a single frame covers a quarter of the way to the stop, about 20
        // degrees, too coarse for a short press to end near the front.
        run.ex->turningRate = 2.5f;  // the authored excavator's
        run.input().setAxis("Base", 1);
        run.seconds(c.heldSeconds);
        run.input().setAxis("Base", 0);
        run.frames(1);
        const float letGo = Quaternion::angle(run.rotation("Base"), Quaternion{});
        // The base must have left the front and not be back yet, or settling there would prove
        // nothing.
        ASSERT_GT(letGo, 0.5f);
        // Checks that the hold time put the base on the intended side of the snap angle. After a
        // change to the rate or to kBaseFrontSnap, this line fails first and prints the angle
        // reached.
        ASSERT_EQ(letGo < Excavator_Controller::kBaseFrontSnap, c.settlesAtFront) << letGo;
        run.seconds(1);
        const float after = Quaternion::angle(run.rotation("Base"), Quaternion{});
        if (c.settlesAtFront)
            EXPECT_LT(after, 0.01f) << "held " << c.heldSeconds << " s";
        else
            EXPECT_NEAR(after, letGo, 1e-3f) << "held " << c.heldSeconds << " s";
        EXPECT_FALSE(run.playing("BaseUp"));
    }
}

TEST(ExcavatorBase, SwungBackFromASideItStopsAtTheFrontAndANewPressGoesOnPast) {
    Excavator run;
    run.ex->turningRate = 2.5f;
    // Euler angles come back as 0 to 360, so anything above 180 is shifted to a signed angle: 350
    // becomes -10. Without this the two sides of the front couldn't be told apart by sign.
    auto yaw = [&] {
        const float y = run.find("Excavator/Base")->transform().localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    };
    run.input().setAxis("Base", -1);  // out to one side
    run.seconds(2);
    run.input().setAxis("Base", 0);
    run.frames(1);
    ASSERT_GT(yaw(), 40);

    run.input().setAxis("Base", 1);  // held all the way back, and on
    run.seconds(3);
    // Exactly 0, with the control still held: the base is put on the front, not just eased close
    // to it, and doesn't swing through.
    EXPECT_EQ(yaw(), 0);
    EXPECT_FALSE(run.playing("BaseUp")) << "stopped, it falls silent";

    // The frame with the control at 0 matters: it ends the press that stopped at the front, so
    // that the next one counts as new and may go past.
    run.input().setAxis("Base", 0);
    run.frames(1);
    run.input().setAxis("Base", 1);  // pressed again at the front: on to the other side
    run.seconds(1);
    EXPECT_LT(yaw(), -20);
    EXPECT_TRUE(run.playing("BaseUp"));
}

TEST(ExcavatorSounds, TheArmsSoundLastsWhileTheBaseIsHeld) {
    Excavator run;
    run.input().setAxis("Arm", -1);
    run.input().setAxis("Base", 1);
    run.frames(2);
    // The arm is let go while the base is still held, and its sound is expected to run on. It
    // stops only once the base is released too.
    run.input().setAxis("Arm", 0);
    run.frames(3);
    EXPECT_TRUE(run.playing("ArmDown"));
    EXPECT_FALSE(run.playing("ArmUp"));
    run.input().setAxis("Base", 0);
    run.frames(1);
    EXPECT_FALSE(run.playing("ArmDown"));
    EXPECT_FALSE(run.playing("BaseUp"));
}

TEST(ExcavatorSounds, AHeldControlNeverRestartsItsSound) {
    Excavator run;
    run.input().setAxis("Arm", 1);
    run.frames(30);
    // 30 frames are half a second of playing. A sound started again in each frame would stay near
    // 0, and 0.4 leaves some slack.
    EXPECT_GT(run.component<sc::AudioSource>("Excavator/ArmUp")->time(), 0.4f);
}

TEST(ExcavatorBody, AtSpeedTenTheBodyIgnoresItsControlSwingsToRestAndStaysSilent) {
    Excavator run;
    run.input().setAxis("Body", 1);
    run.frames(20);
    ASSERT_GT(Quaternion::angle(run.rotation("Body"), Quaternion::identity()), 5);

    // Over the 21 frames that follow, 1000 falls to about 161, still far above 10, so the guard
    // holds to the end of the test while the "Body" control stays pressed.
    run.ex->playerSpeed = 1000;  // the smoothed speed falls only a twelfth a frame from here
    const Quaternion before = run.rotation("Body");
    run.frames(1);
    // Half of the remaining angle goes in each frame, twice the share the control itself uses, so
    // after 20 more frames nothing measurable is left.
    EXPECT_TRUE(sc::approximately(run.rotation("Body"),
                                  Quaternion::slerp(before, Quaternion::identity(), 0.5f)));
    EXPECT_FALSE(run.playing("BodySound"));
    run.frames(20);
    EXPECT_LT(Quaternion::angle(run.rotation("Body"), Quaternion::identity()), 0.01f);
    EXPECT_FALSE(run.playing("BodySound"));
}

TEST(ExcavatorBody, TheSmoothedSpeedFollowsTheCarByFiveTimesTheFrameTime) {
    Excavator run;
    run.ex->playerSpeed = 12;
    run.frames(1);  // the car stands: 12 toward 0 by 5/60
    EXPECT_NEAR(run.ex->playerSpeed, 11, 1e-4);
}

// A pile of sand inside the bucket's trigger, its scale 1.
constexpr const char* kPile = R"(, {"name": "Pile", "tag": "Sand",
    "transform": {"position": [0, 0, 6]}, "components": [{"type": "BoxCollider"}]})";

// The pile sits where the bucket's trigger is, so the bucket has already noticed it when a test
// begins.
struct Digging : Excavator {
    Digging() : Excavator(kPile) { frames(2); }  // a physics step has seen the pile
    ExcavatorBucket& bucket() { return *component<ExcavatorBucket>("Excavator/Bucket"); }
    Vector3 pileScale() { return find("Pile")->transform().localScale(); }
    // Holds the "Bucket" control until the bucket is past the threshold.
    void curl() {
        // At half the remaining way per frame the bucket goes from 45 through 25 and about 15 to
        // 10, so a few frames are enough; the limit of 120 only keeps a stuck bucket from hanging
        // the test. If the bucket is already below 15, no frame runs and the call changes nothing.
        input().setAxis("Bucket", -1);
        for (int i = 0; i < 120 && bucketAngle() >= 15; ++i)
            frames(1);
        input().setAxis("Bucket", 0);
    }
    // The counterpart of curl(), ending above 70, where the bucket pours. Tests call it between
    // scoops so that the next curl crosses the scooping threshold again.
    void open() {
        input().setAxis("Bucket", 1);
        for (int i = 0; i < 120 && bucketAngle() <= 70; ++i)
            frames(1);
        input().setAxis("Bucket", 0);
    }
};

TEST(ExcavatorDigging, APileInsideTheBucketIsNoticedAndForgottenWhenItLeaves) {
    Digging run;
    EXPECT_EQ(run.bucket().sandObject.get(), &run.find("Pile")->transform());
    run.find("Pile")->transform().setPosition({0, 0, 40});
    // The trigger learns of the move only in a physics step, so frames have to pass before the
    // bucket can forget the pile.
    run.frames(2);
    EXPECT_FALSE(run.bucket().sandObject);
}

TEST(ExcavatorDigging, CurlingScoopsOnceAQuarterOffEveryAxisOverThreeSeconds) {
    Digging run;
    run.curl();
    ASSERT_TRUE(run.bucket().pickedUp);
    EXPECT_TRUE(run.find("Excavator/Bucket/Filled")->activeSelf());
    EXPECT_TRUE(run.playing("Bucket/Scoop"));
    run.seconds(1.5);
    EXPECT_GT(run.pileScale().x, 0.75f);  // still shrinking
    // Curling on while it holds a scoop takes nothing more.
    run.curl();
    // The curl() above returns at once because the bucket is already below 15, so the control is
    // held here directly. With the 1.5 s before, these 2 s also outlast the 3 s shrinking.
    run.input().setAxis("Bucket", -1);
    run.seconds(2);
    run.input().setAxis("Bucket", 0);
    EXPECT_NEAR(run.pileScale().x, 0.75f, 1e-4);
    EXPECT_NEAR(run.pileScale().y, 0.75f, 1e-4);
    EXPECT_NEAR(run.pileScale().z, 0.75f, 1e-4);
}

TEST(ExcavatorDigging, PouringEmptiesTheBucketWithTheParticlesAndTheirSound) {
    Digging run;
    run.curl();
    // The scoop sound loops and would still be playing from the curl. Stopping it first means that
    // hearing it at the end shows the pour started it again.
    run.component<sc::AudioSource>("Excavator/Bucket/Scoop")->stop();
    run.open();
    EXPECT_FALSE(run.bucket().pickedUp);
    EXPECT_FALSE(run.find("Excavator/Bucket/Filled")->activeSelf());
    EXPECT_TRUE(run.component<sc::ParticleSystem>("Excavator/Pour")->isPlaying());
    EXPECT_TRUE(run.playing("Pour"));
    EXPECT_TRUE(run.playing("Bucket/Scoop"));
}

TEST(ExcavatorDigging, NoPileNoScoopAndTheFifthScoopGoesBelowZero) {
    Digging run;
    sc::Transform& pile = run.find("Pile")->transform();
    pile.setPosition({0, 0, 40});
    run.frames(2);
    run.curl();
    EXPECT_FALSE(run.bucket().pickedUp);
    // Opens the bucket again after the empty curl, so the first curl of the loop has an angle to
    // travel.
    run.open();

    pile.setPosition({0, 0, 6});
    run.frames(2);
    for (int scoop = 0; scoop < 5; ++scoop) {
        run.curl();
        ASSERT_TRUE(run.bucket().pickedUp) << scoop;
        // Slightly longer than the 3 s shrinking, so each scoop starts from a settled scale.
        run.seconds(3.1);
        run.open();
    }
    // 1 - 5 x 0.25 = -0.25. Each scoop takes a quarter of the full size, not of what is left,
    // which would give about 0.24.
    EXPECT_NEAR(run.pileScale().x, -0.25f, 1e-4);
}

TEST(ExcavatorDrill, KeyDSpinsTheBitUpToFiveThousandAndLettingGoWindsItDown) {
    Excavator run;
    run.ex->ActiveFeature(1);
    run.input().pressKey("D");
    run.frames(1);
    EXPECT_EQ(run.bit().RotarSpeed, 20);
    EXPECT_TRUE(run.playing("DrillSound"));
    run.frames(300);
    // The speed rises by 20 a frame and would be 6020 after 301 frames; the limit of 5000 is
    // reached at frame 250.
    EXPECT_EQ(run.bit().RotarSpeed, 5000);

    // A low speed set by hand brings the end of the wind-down within two frames. It drops by 50 a
    // frame, so 30 becomes -20, and the frame after that sets 0 and stops the sound.
    run.bit().RotarSpeed = 30;
    run.input().releaseKey("D");
    run.frames(1);
    EXPECT_EQ(run.bit().RotarSpeed, -20);
    EXPECT_TRUE(run.playing("DrillSound"));
    run.frames(1);
    EXPECT_EQ(run.bit().RotarSpeed, 0);
    EXPECT_FALSE(run.playing("DrillSound"));
}

TEST(ExcavatorDrill, TheKeyWorksByCodeAsWellAsByName) {
    Excavator run;
    run.input().pressKey("d");
    run.frames(2);
    EXPECT_TRUE(run.input().key(sc::KeyCode::D));
    // Two frames at 20 each. The drill was never chosen here, so the key speeds up the bit even
    // while the Drill object is inactive.
    EXPECT_EQ(run.bit().RotarSpeed, 40);
}

// The tracks scroll only under control; slow forward motion scrolls like reversing.
struct TrackCase {
    const char* name;
    float forward;  // m/s along the excavator's forward
    bool control;
    int sign;  // of the offset's change
};

class ExcavatorTracks : public ::testing::TestWithParam<TrackCase> {};

// The scroll is read from the shared "Tracks" material as the change in its Y offset from the
// authored 0.25. Gravity is off because the scene has no ground, so the body keeps the velocity it
// is given.
TEST_P(ExcavatorTracks, ScrollWithTheSignOfTheForwardTest) {
    const TrackCase& c = GetParam();
    GameTestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Excavator", "components": [
        {"type": "RigidBody", "useGravity": false},
        {"type": "BoxCollider", "size": [2, 1, 3]},
        {"type": "DrivingComponent"},
        {"type": "ExcavatorTyre", "tyreMaterial": "Tracks", "offsetValue": [0.5, 0.25]}]}]})"));
    auto& tracks = *run.engine().module<sc::MaterialLibrary>().shared("Tracks");
    run.frames(1);
    // The first frame puts the authored offsetValue on the material, which is why the movement is
    // measured from 0.25 and not from 0.
    EXPECT_EQ(tracks.getTextureOffset("_MainTex"), (sc::Vector2{0.5f, 0.25f}));
    run.component<sc::DrivingComponent>("Excavator")->canControl = c.control;
    run.component<sc::RigidBody>("Excavator")->setVelocity({0, 0, c.forward});
    run.frames(10);
    const float moved = tracks.getTextureOffset("_MainTex").y - 0.25f;
    EXPECT_EQ(moved > 0 ? 1 : (moved < 0 ? -1 : 0), c.sign) << c.name << " " << moved;
    EXPECT_EQ(run.component<ExcavatorTyre>("Excavator")->offsetValue.x, 0.5f);
}

// At 5 m/s forward the offset falls, but at 0.5 it rises as it does in reverse, so the turning
// point lies between those speeds and not at 0. The last case moves as fast as the first and
// differs only in control.
INSTANTIATE_TEST_SUITE_P(Directions, ExcavatorTracks,
                         ::testing::Values(TrackCase{"Forward", 5, true, -1},
                                           TrackCase{"SlowForward", 0.5f, true, 1},
                                           TrackCase{"Reverse", -5, true, 1},
                                           TrackCase{"NotUnderControl", 5, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sitecrew::testing
