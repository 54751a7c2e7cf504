// The crane: sliding and turning parts easing toward their ends with their sounds and log
// lines, the body's speed guard, and the feature index that changes nothing.
#include "machines/crane_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game_test_run.h"
#include "platform/math/quaternion.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/sound/audio_source.h"

namespace sitecrew::testing {
namespace {

using sc::Quaternion;
using sc::Vector3;

// The lift's two ends are 8 up and 4 down, and the arm's 6 out and 2 in, so a step measured from
// rest shows which end was chosen as well as the share covered. The sounds loop, so isPlaying()
// turns false because something stopped them and not because a clip ran out. "Controls" begins
// inactive so that its activation can be seen.
constexpr const char* kCrane = R"({"objects": [
  {"name": "Crane", "components": [
     {"type": "RigidBody", "isKinematic": true},
     {"type": "BoxCollider", "size": [2, 1, 4]},
     {"type": "DrivingComponent", "canControl": false},
     {"type": "Crane_Controller",
      "Crane_Lift": {"path": "Crane/Lift"}, "Crane_UpperArm": {"path": "Crane/UpperArm"},
      "Crane_MiddleArm": {"path": "Crane/MiddleArm"},
      "Crane_Body": {"path": "Crane/Body"}, "Crane_Base": {"path": "Crane/Base"},
      "CraneLift_Y_Pos_Range_positive": [0, 8, 0], "CraneLift_Y_Pos_Range_negative": [0, -4, 0],
      "CraneUpperArm_Y_Pos_Range_positive": [0, 0, 6],
      "CraneUpperArm_Y_Pos_Range_negative": [0, 0, -2],
      "Base_Rotation_Range_positive": [0, 90, 0], "Base_Rotation_Range_negative": [0, -90, 0],
      "Body_Rotation_Range_positive": [0, 0, 15], "Body_Rotation_Range_negative": [0, 0, -15],
      "controls": {"path": "Controls"},
      "LiftSound": {"path": "Crane/LiftSound", "component": "AudioSource"},
      "BodySound": {"path": "Crane/BodySound", "component": "AudioSource"},
      "ArmSoundUp": {"path": "Crane/ArmUp", "component": "AudioSource"},
      "ArmSoundDown": {"path": "Crane/ArmDown", "component": "AudioSource"},
      "BaseSoundUp": {"path": "Crane/BaseUp", "component": "AudioSource"},
      "BaseSoundDown": {"path": "Crane/BaseDown", "component": "AudioSource"}}],
   "children": [
     {"name": "Lift"}, {"name": "UpperArm"}, {"name": "MiddleArm"}, {"name": "Body"},
     {"name": "Base"},
     {"name": "LiftSound", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "BodySound", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "ArmUp", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "ArmDown", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "BaseUp", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "BaseDown", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]}]},
  {"name": "Controls", "active": false}]})";

struct Crane : GameTestRun {
    Crane_Controller* crane = nullptr;
    // The base is built first, so the scene can load here. The single frame lets the controller
    // start before a test sets an axis; without it, the first measured frame would mix starting up
    // with moving.
    explicit Crane(Options o = {}) : GameTestRun(std::move(o)) {
        EXPECT_TRUE(loadScene(kCrane));
        crane = component<Crane_Controller>("Crane");
        frames(1);
    }
    // The name must be a child of the crane that has an AudioSource, because the lookup result is
    // dereferenced without a check.
    bool playing(const std::string& sound) {
        return component<sc::AudioSource>("Crane/" + sound)->isPlaying();
    }
    sc::Transform& part(const std::string& name) { return find("Crane/" + name)->transform(); }
    // Counts exact matches at Info level, so a longer line that merely contains the text doesn't
    // add to the total. That makes "one line per frame" testable as a number.
    long lines(const std::string& text) {
        const auto& all = log().lines();
        return std::count_if(all.begin(), all.end(), [&](const sc::LogLine& l) {
            return l.level == sc::LogLevel::Info && l.text == text;
        });
    }
};

TEST(CraneStart, ShowsTheControlsAndFindsTheCar) {
    Crane run;
    // The scene loads with this object inactive, so finding it active proves that the start code
    // ran.
    EXPECT_TRUE(run.find("Controls")->activeSelf());
    EXPECT_TRUE(run.crane->playerCar);
    EXPECT_FALSE(run.log().contains(sc::LogLevel::Error, "Crane_Controller"));
}

TEST(CraneLift, LowersWithALogLinePerFrameAndStaysWhenLetGo) {
    Crane run;
    // A tenth of full deflection still gives the full step: the sign picks the end at -4 and the
    // size of the value plays no part in the distance.
    run.input().setAxis("CraneLift", -0.1f);
    run.frames(1);
    // 1/60 x 30 x 0.5: a quarter of the way each frame.
    EXPECT_NEAR(run.part("Lift").localPosition().y, -1, 1e-4);
    // The share applies to what is left, not to the whole range: from -1 there are 3 units to go,
    // a quarter of that is 0.75, and the lift lands at -1.75.
    run.frames(1);
    EXPECT_NEAR(run.part("Lift").localPosition().y, -1.75f, 1e-4);
    // Together with the two frames above this makes ten frames of holding, hence ten log lines.
    run.frames(8);
    EXPECT_EQ(run.lines("lifting down"), 10);
    EXPECT_EQ(run.lines("lifting up"), 0);
    EXPECT_TRUE(run.playing("LiftSound"));

    run.input().setAxis("CraneLift", 0);
    // A copy of the position, taken before another frame runs, so the comparison below catches
    // even one step after release.
    const Vector3 held = run.part("Lift").localPosition();
    run.frames(5);
    EXPECT_EQ(run.part("Lift").localPosition(), held);
    EXPECT_FALSE(run.playing("LiftSound"));
    // Still ten after five idle frames: a lift that isn't being driven writes no line.
    EXPECT_EQ(run.lines("lifting down"), 10);
}

TEST(CraneLift, AtTwoFramesASecondAPartJumpsToItsEnd) {
    GameTestRun::Options twoFps;
    // The share becomes 0.5 x 30 x 0.5 = 7.5, far more than the whole way. It has to be limited to
    // 1, or the arm would fly past its end to z = 45 instead of stopping at 6.
    twoFps.dt = 0.5;
    Crane run(twoFps);
    run.input().setAxis("CraneArm", 1);
    run.frames(1);
    EXPECT_EQ(run.part("UpperArm").localPosition(), (Vector3{0, 0, 6}));
    // The arm writes the same text as the lift, so a count of this line doesn't tell which of the
    // two moved.
    EXPECT_EQ(run.lines("lifting up"), 1);
}

// One frame of each control: the part's first step toward the end its sign points at, and that
// direction's sound.
struct PartCase {
    const char* name;
    const char* axis;
    float value;
    // Child of the crane that must move, given without the "Crane/" prefix that part() adds.
    const char* part;
    // A local position when the part slides, Euler angles in degrees when it turns.
    Vector3 end;
    bool slides;
    const char* sound;
    const char* silent;
};

class CraneParts : public ::testing::TestWithParam<PartCase> {};

TEST_P(CraneParts, StepTowardTheirEndWithTheirSound) {
    const PartCase& c = GetParam();
    Crane run;
    run.input().setAxis(c.axis, c.value);
    run.frames(1);
    sc::Transform& t = run.part(c.part);
    // The parts start at the origin without rotation, so a quarter of the end is the whole
    // expected step: LiftUp goes to y = 2 on its way to 8. A part placed elsewhere in the scene
    // would need its start included in this sum.
    if (c.slides)
        EXPECT_TRUE(Vector3::distance(t.localPosition(), c.end * 0.25f) < 1e-4f) << c.name;
    else
        EXPECT_TRUE(sc::approximately(
            t.localRotation(),
            Quaternion::lerp(Quaternion::identity(), Quaternion::euler(c.end), 0.25f)))
            << c.name;
    EXPECT_TRUE(run.playing(c.sound)) << c.name;
    // Lift and body have one sound for both directions, so their rows name no other sound to
    // check.
    if (*c.silent) {
        EXPECT_FALSE(run.playing(c.silent)) << c.name;
    }
    run.input().setAxis(c.axis, 0);
    run.frames(1);
    EXPECT_FALSE(run.playing(c.sound)) << c.name;
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. The lift's downward direction is left to the CraneLift tests above.
INSTANTIATE_TEST_SUITE_P(
    EveryPartAndDirection, CraneParts,
    ::testing::Values(
        PartCase{"LiftUp", "CraneLift", 1, "Lift", {0, 8, 0}, true, "LiftSound", ""},
        PartCase{"ArmOut", "CraneArm", 1, "UpperArm", {0, 0, 6}, true, "ArmUp", "ArmDown"},
        PartCase{"ArmIn", "CraneArm", -1, "UpperArm", {0, 0, -2}, true, "ArmDown", "ArmUp"},
        PartCase{"BodyPositive", "CraneBody", 1, "Body", {0, 0, 15}, false, "BodySound", ""},
        PartCase{"BodyNegative", "CraneBody", -1, "Body", {0, 0, -15}, false, "BodySound", ""},
        // The base turns toward the end named the other way.
        PartCase{"BaseNegative", "CraneBase", -1, "Base", {0, 90, 0}, false, "BaseDown", "BaseUp"},
        PartCase{"BasePositive", "CraneBase", 1, "Base", {0, -90, 0}, false, "BaseUp", "BaseDown"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CraneBody, AtSpeedTenSwingsBackToRestAndIgnoresItsControl) {
    Crane run;
    run.input().setAxis("CraneBody", 1);
    // Twenty quarter steps leave about 0.3 percent of the way, so the body is practically at its
    // 15 degree end before the speed changes.
    run.frames(20);
    // Set far above ten so that the guard holds through the 21 frames that follow, even though the
    // crane itself stands still.
    run.crane->playerSpeed = 1000;
    const Quaternion before = run.part("Body").localRotation();
    // The control is still held at 1, yet the body covers half the way back to rest, about 15 to
    // 7.5 degrees, instead of a quarter of the way to its end.
    run.frames(1);
    EXPECT_TRUE(sc::approximately(run.part("Body").localRotation(),
                                  Quaternion::slerp(before, Quaternion::identity(), 0.5f)));
    EXPECT_FALSE(run.playing("BodySound"));
    // Halving 15 degrees 21 times leaves far less than the 0.01 allowed below.
    run.frames(20);
    EXPECT_LT(Quaternion::angle(run.part("Body").localRotation(), Quaternion::identity()), 0.01f);
}

TEST(CraneFeature, OnlyStoresTheIndex) {
    Crane run;
    const Vector3 lift = run.part("Lift").localPosition();
    run.crane->ActiveFeature(3);
    // Two frames, so that an index acted on later in an update would show up too, not just one
    // acted on inside the call.
    run.frames(2);
    EXPECT_EQ(run.crane->controlIndex, 3);
    EXPECT_EQ(run.part("Lift").localPosition(), lift);
}

}  // namespace
}  // namespace sitecrew::testing
