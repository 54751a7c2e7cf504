// The forklift: the fork easing between its two ends with a sound per direction, and the fork's
// trigger taking one brick or pillar load at a time.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "game_test_run.h"
#include "machines/fork_lift_collider.h"
#include "machines/fork_lift_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/driving_component.h"

namespace sitecrew::testing {
namespace {

using sc::Vector3;

// The fork's trigger spans x -1..1, y 0..1, z 2.5..3.5; its centre mark is at (0, 0.5, 3.2).
// `more` adds objects (a leading comma each).
std::string forkScene(const std::string& more = "") {
    // `more` is pasted in right after the Crane's closing braces, inside the objects array, which
    // is why each added object brings its own leading comma. The Controls start inactive and both
    // vehicles with canControl false, so a test that later finds either switched on knows the
    // forklift did it.
    return R"({"objects": [
  {"name": "Forklift", "components": [
     {"type": "RigidBody", "isKinematic": true},
     {"type": "BoxCollider", "size": [2, 1, 2]},
     {"type": "DrivingComponent", "canControl": false},
     {"type": "ForkLift_Controller", "Fork_Lift": {"path": "Forklift/Fork"},
      "ForkLift_Y_Pos_Range_positive": [0, 4.5, 3], "ForkLift_Y_Pos_Range_negative": [0, -1.5, 3],
      "controls": {"path": "Controls"},
      "BaseSoundUp": {"path": "Forklift/Up", "component": "AudioSource"},
      "BaseSoundDown": {"path": "Forklift/Down", "component": "AudioSource"}}],
   "children": [
     {"name": "Fork", "transform": {"position": [0, 0.5, 3]}, "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 1, 1]},
        {"type": "ForkLiftCollider"}],
      "children": [{"name": "Mark", "transform": {"position": [0, 0, 0.2]}}]},
     {"name": "Up", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
     {"name": "Down", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]}]},
  {"name": "Controls", "active": false},
  {"name": "CranePickSound", "components": [{"type": "AudioSource", "clip": "pick", "loop": true}]},
  {"name": "Crane", "transform": {"position": [30, 0, 0]}, "components": [
     {"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"},
     {"type": "DrivingComponent", "canControl": false}]})" +
           more + "]}";
}

// A load with a box, at (x, 1.2, z).
std::string load(const std::string& name, const std::string& tag, float x, float z) {
    // The box is 0.5 high and centred at y 1.2, so it spans 0.95 to 1.45 and dips 0.05 into the
    // trigger, whose top is at 1. That height also differs from the mark's 0.5, which lets a test
    // tell whether the load kept its own.
    return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": [)" +
           std::to_string(x) + ", 1.2, " + std::to_string(z) +
           R"(]}, "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})";
}

// Loads the scene with any extra loads and starts Objectives at 3, so each load taken shows as one
// step down from a known count. The load is checked with EXPECT because gtest's ASSERT macros
// cannot be used in a constructor.
struct Forklift : GameTestRun {
    explicit Forklift(const std::string& more = "") {
        EXPECT_TRUE(loadScene(forkScene(more)));
        GameManager::Instance().Objectives = 3;
    }
    // These helpers dereference what they look up without a check, so the paths must exist in the
    // loaded scene.
    sc::SceneObject& fork() { return *find("Forklift/Fork"); }
    bool craneControl() { return component<sc::DrivingComponent>("Crane")->canControl; }
    bool playing(const std::string& path) { return component<sc::AudioSource>(path)->isPlaying(); }
};

TEST(ForkLiftFork, StartsWithTheControlsShownAndTheCarFound) {
    Forklift run;
    run.frames(1);
    EXPECT_TRUE(run.find("Controls")->activeSelf());
    EXPECT_TRUE(run.component<ForkLift_Controller>("Forklift")->playerCar);
    EXPECT_TRUE(run.component<ForkLiftCollider>("Forklift/Fork")->CranePick);
}

// One direction of travel: `value` goes on the "ForkLift" axis, `end` is the fork's local position
// at that end, and the two sounds are names of children of the Forklift.
struct ForkCase {
    const char* name;
    float value;
    Vector3 end;
    const char* sound;
    const char* silent;
};

class ForkLiftDirections : public ::testing::TestWithParam<ForkCase> {};

TEST_P(ForkLiftDirections, EaseTowardTheirEndWithTheirSoundAndStayWhenLetGo) {
    const ForkCase& c = GetParam();
    Forklift run;
    run.frames(1);
    // The fork starts at y 0.5. After one frame the upward case expects 0.5 + 4 x 0.25 = 1.5 and
    // the downward one 0.5 - 2 x 0.25 = 0. The quarter is the same for an axis of 1 and of -0.5,
    // so only the sign of the input counts.
    const Vector3 from = run.fork().transform().localPosition();
    run.input().setAxis("ForkLift", c.value);
    run.frames(1);
    // A quarter of the way at 60 frames a second: 1/60 x 30 x 0.5.
    EXPECT_LT(
        Vector3::distance(run.fork().transform().localPosition(), from + (c.end - from) * 0.25f),
        1e-4f)
        << c.name;
    EXPECT_TRUE(run.playing(std::string("Forklift/") + c.sound)) << c.name;
    EXPECT_FALSE(run.playing(std::string("Forklift/") + c.silent)) << c.name;
    // If each frame closes a quarter of what remains, 60 more leave far less than the 1e-3
    // allowed, although easing of this kind only approaches its end.
    run.frames(60);
    EXPECT_LT(Vector3::distance(run.fork().transform().localPosition(), c.end), 1e-3f) << c.name;

    run.input().setAxis("ForkLift", 0);
    // Read after the axis is released but before another frame runs, then compared exactly, so
    // even a tiny further step would fail.
    const Vector3 held = run.fork().transform().localPosition();
    run.frames(3);
    EXPECT_EQ(run.fork().transform().localPosition(), held) << c.name;
    EXPECT_FALSE(run.playing(std::string("Forklift/") + c.sound)) << c.name;
}

// The case name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BothWays, ForkLiftDirections,
                         ::testing::Values(ForkCase{"Up", 1, {0, 4.5f, 3}, "Up", "Down"},
                                           ForkCase{"Down", -0.5f, {0, -1.5f, 3}, "Down", "Up"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ForkLiftPickUp, ABrickIsCentredOnTheMarkAtItsHeightAndTheNextLoadWaits) {
    // The brick's box spans x 0.35 to 0.85 and z 3.05 to 3.55, which overlaps the fork's trigger,
    // while the spare at x 10 is out of reach until the test moves it.
    Forklift run(load("Brick", "Bricks", 0.6f, 3.3f) + load("Spare", "Bricks", 10, 3.3f));
    run.frames(3);
    sc::SceneObject& brick = *run.find("Brick");
    ASSERT_EQ(brick.transform().parent(), &run.fork().transform());
    // This is the world position: x and z come from the mark, at 0 and 3.2, while y stays at the
    // brick's own 1.2.
    const Vector3 at = brick.transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4);
    EXPECT_NEAR(at.y, 1.2f, 1e-4);
    EXPECT_NEAR(at.z, 3.2f, 1e-4);
    EXPECT_TRUE(brick.getComponent<sc::BoxCollider>()->isTrigger);
    // The disabled trigger is what makes the fork full: with it off, no other load is taken.
    EXPECT_FALSE(run.fork().getComponent<sc::BoxCollider>()->enabled());
    EXPECT_TRUE(run.craneControl());
    EXPECT_TRUE(run.playing("CranePickSound"));
    EXPECT_EQ(GameManager::Instance().Objectives, 2);

    // The fork carries one load: another touching it now stays where it is.
    run.find("Spare")->transform().setPosition({0.3f, 1.2f, 3});
    run.frames(3);
    EXPECT_EQ(run.find("Spare")->transform().parent(), nullptr);
    EXPECT_EQ(GameManager::Instance().Objectives, 2);

    // Until the placement trigger hands the fork its trigger back.
    run.fork().getComponent<sc::BoxCollider>()->setEnabled(true);
    // The spare has not moved since it was put here, so the fork must notice a load that already
    // overlaps when the trigger comes back on. Objectives going from 2 to 1 and not to 0 shows
    // that the brick already carried is not counted twice.
    run.frames(3);
    EXPECT_EQ(run.find("Spare")->transform().parent(), &run.fork().transform());
    EXPECT_EQ(GameManager::Instance().Objectives, 1);
}

TEST(ForkLiftPickUp, ACraneParkedOutOfTheLevelStillGetsTheFlagAndNothingIsAmiss) {
    Forklift run(load("Brick", "Bricks", 0.6f, 3.3f));
    run.find("Crane")->setActive(false);
    run.frames(3);
    EXPECT_EQ(run.find("Brick")->transform().parent(), &run.fork().transform());
    EXPECT_TRUE(run.craneControl());
    // The quotes are part of the search text, so a message about CranePickSound would not match.
    EXPECT_FALSE(run.log().contains(sc::LogLevel::Error, "\"Crane\""));
}

TEST(ForkLiftPickUp, APillarStaysWhereItTouchedAndLeavesTheCraneAlone) {
    Forklift run(load("Pillar", "Pillar", 0.6f, 3.3f));
    run.frames(3);
    sc::SceneObject& pillar = *run.find("Pillar");
    ASSERT_EQ(pillar.transform().parent(), &run.fork().transform());
    // Unlike a brick, the pillar is not moved to the mark: it keeps x 0.6 and z 3.3 when it
    // becomes the fork's child.
    EXPECT_LT(Vector3::distance(pillar.transform().position(), {0.6f, 1.2f, 3.3f}), 1e-4f);
    EXPECT_TRUE(pillar.getComponent<sc::BoxCollider>()->isTrigger);
    EXPECT_FALSE(run.fork().getComponent<sc::BoxCollider>()->enabled());
    EXPECT_FALSE(run.craneControl());
    EXPECT_EQ(GameManager::Instance().Objectives, 2);
}

TEST(ForkLiftPickUp, OtherTagsAreIgnored) {
    // The crate lies exactly where the brick is picked up in the other tests, so the tag is the
    // only difference.
    Forklift run(load("Crate", "Untagged", 0.6f, 3.3f));
    run.frames(3);
    EXPECT_EQ(run.find("Crate")->transform().parent(), nullptr);
    EXPECT_TRUE(run.fork().getComponent<sc::BoxCollider>()->enabled());
    EXPECT_EQ(GameManager::Instance().Objectives, 3);
}

TEST(ForkLiftPickUp, WithoutThePickSoundOrTheCraneTheLoadIsStillTakenAndTheLackNamed) {
    GameTestRun run;
    // A bare scene with neither CranePickSound nor Crane. The Fork carries its own body here, and
    // the Mark child stays in.
    ASSERT_TRUE(run.loadScene(R"({"objects": [
      {"name": "Fork", "components": [
         {"type": "RigidBody", "isKinematic": true},
         {"type": "BoxCollider", "isTrigger": true}, {"type": "ForkLiftCollider"}],
       "children": [{"name": "Mark"}]},
      {"name": "Brick", "tag": "Bricks", "transform": {"position": [0.2, 0, 0]},
       "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}]})"));
    GameManager::Instance().Objectives = 1;
    run.frames(3);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "CranePickSound"));
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "\"Crane\""));
    EXPECT_EQ(run.find("Brick")->transform().parent(), &run.find("Fork")->transform());
    EXPECT_EQ(GameManager::Instance().Objectives, 0);
}

}  // namespace
}  // namespace sitecrew::testing
