// The claw: searching, candidate, holding and the 4 s pause after a release, with and without
// jaws, and the ray's layer mask.
#include "machines/grab_release.h"

#include <gtest/gtest.h>

#include <string>

#include "game_test_run.h"
#include "platform/math/quaternion.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"

namespace sitecrew::testing {
namespace {

using sc::Quaternion;
using sc::Vector3;

// Ground everywhere within 20 m of the origin; logs at x 0 and x 5; the claw 3 m up at x `clawX`.
// `claw` adds GrabRelease fields (a leading comma each).
std::string clawScene(float clawX, const std::string& claw, int logLayer = 0) {
    const std::string layer = std::to_string(logLayer);
    // The ground box is 1 m thick and centred at y -0.5, so its top lies at y 0, and the logs, 0.5
    // m thick and centred at y 0.25, start out resting on it. GrabButton starts inactive, so a
    // test that sees it shown knows the claw switched it on.
    return R"({"objects": [
  {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "LogA", "tag": "Wood", "layer": )" +
           layer + R"(, "transform": {"position": [0, 0.25, 0], "rotation": [0, 30, 0]},
   "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.5, 0.5, 2]}]},
  {"name": "LogB", "tag": "Wood", "layer": )" +
           layer + R"(, "transform": {"position": [5, 0.25, 0]},
   "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.5, 0.5, 2]}]},
  {"name": "GrabButton", "active": false},
  {"name": "Claw", "transform": {"position": [)" +
           std::to_string(clawX) + R"(, 3, 0]}, "components": [{"type": "GrabRelease",
      "grabButton": {"path": "GrabButton"}, "raycastPosition": {"path": "Claw"},
      "holderLeftOpen": [0, 0, 30], "holderLeftClose": [0, 0, 5],
      "holderRightOpen": [0, 0, -30], "holderRightClose": [0, 0, -5])" +
           claw + R"(}],
   "children": [{"name": "JawL"}, {"name": "JawR"}]}]})";
}

// Begins with a comma because clawScene pastes it straight after the holderRightClose field. The
// paths must match the children that clawScene puts under Claw.
constexpr const char* kJaws =
    R"(, "holderLeft": {"path": "Claw/JawL"}, "holderRight": {"path": "Claw/JawR"})";

// Loads the scene and runs two frames so that the claw has already searched once the constructor
// returns: a test that starts over a log starts with that log as its candidate.
struct Claw : GameTestRun {
    GrabRelease* claw = nullptr;
    explicit Claw(float x = 0, const std::string& fields = kJaws, int logLayer = 0) {
        // This is EXPECT_TRUE because gtest's ASSERT macros return from the enclosing function and
        // cannot be used in a constructor. A failed load is reported, but the test still goes on.
        EXPECT_TRUE(loadScene(clawScene(x, fields, logLayer)));
        claw = component<GrabRelease>("Claw");
        frames(2);
    }
    sc::SceneObject* candidate() { return claw->grabbed_Object.get(); }
    bool buttonShown() { return find("GrabButton")->activeSelf(); }
    // Sets the position only; the claw's ray sees the new place in the next frame, so tests run
    // frames before they check.
    void moveClaw(float x) { find("Claw")->transform().setPosition({x, 3, 0}); }
    Quaternion jaw(const char* name) {
        return find(std::string("Claw/") + name)->transform().localRotation();
    }
    // The angles here and in jawsOpen repeat the holder fields in clawScene, so both places must
    // change together.
    bool jawsClosed() {
        return sc::approximately(jaw("JawL"), Quaternion::euler(0, 0, 5)) &&
               sc::approximately(jaw("JawR"), Quaternion::euler(0, 0, -5));
    }
    bool jawsOpen() {
        return sc::approximately(jaw("JawL"), Quaternion::euler(0, 0, 30)) &&
               sc::approximately(jaw("JawR"), Quaternion::euler(0, 0, -30));
    }
};

TEST(GrabRelease, SearchesTakesHoldsReleasesAndPausesForFourSeconds) {
    Claw run;
    sc::SceneObject* log = run.find("LogA");
    // Candidate.
    EXPECT_EQ(run.candidate(), log);
    EXPECT_TRUE(run.buttonShown());
    EXPECT_TRUE(run.jawsOpen());

    // Holding: at the claw's origin in the fixed pose, frozen, jaws shut.
    run.input().pressButton("Grab");
    // One frame is enough for a pressed button to turn the waiting candidate into a held log.
    run.frames(1);
    EXPECT_TRUE(run.claw->holdObject);
    ASSERT_EQ(log->transform().parent(), &run.find("Claw")->transform());
    EXPECT_EQ(log->transform().localPosition(), (Vector3{0, 0, 0}));
    // LogA was loaded with a 30 degree turn about y, so this shows that grabbing sets the rotation
    // and doesn't carry the old one over.
    EXPECT_TRUE(sc::approximately(log->transform().localRotation(), Quaternion::euler(90, 90, 0)));
    EXPECT_TRUE(log->getComponent<sc::RigidBody>()->isKinematic);
    EXPECT_TRUE(run.jawsClosed());
    run.moveClaw(8);
    // As a kinematic child the log must follow the claw to x 8 and stay at y 3. Left behind or
    // pulled down by gravity for 30 frames, it would miss the 1e-4 tolerance below.
    run.frames(30);
    EXPECT_LT(Vector3::distance(log->transform().position(), {8, 3, 0}), 1e-4f);
    EXPECT_TRUE(run.buttonShown());

    // Paused: dropped into the world, nothing offered, the ray off.
    run.moveClaw(0);
    // The claw is back over x 0 before the button is let go, so the log drops where the ray can
    // find it after the pause.
    run.frames(1);
    run.input().releaseButton("Grab");
    run.frames(1);
    EXPECT_FALSE(run.claw->holdObject);
    EXPECT_EQ(log->transform().parent(), nullptr);
    EXPECT_FALSE(log->getComponent<sc::RigidBody>()->isKinematic);
    EXPECT_EQ(run.candidate(), nullptr);
    EXPECT_FALSE(run.buttonShown());
    EXPECT_TRUE(run.claw->raycastDelay);
    EXPECT_TRUE(run.jawsOpen());

    // The log falls back under the claw, but only after 4 s does the claw see it again.
    run.seconds(3.9);
    EXPECT_EQ(run.candidate(), nullptr);
    EXPECT_TRUE(run.claw->raycastDelay);
    // About 3.9 s have passed since the release and this makes about 4.1 s, so the end of the
    // pause must fall between the checks above and those below.
    run.seconds(0.2);
    EXPECT_FALSE(run.claw->raycastDelay);
    EXPECT_EQ(run.candidate(), log);
    EXPECT_TRUE(run.buttonShown());
}

TEST(GrabRelease, AClawSwitchedOffDuringItsPauseSearchesAgainWhenBackOn) {
    Claw run;
    run.input().pressButton("Grab");
    run.frames(1);
    run.input().releaseButton("Grab");
    run.frames(1);
    // If no pause were running here, the checks after the switch off and on would prove nothing.
    ASSERT_TRUE(run.claw->raycastDelay);
    run.find("Claw")->setActive(false);
    run.frames(1);
    run.find("Claw")->setActive(true);
    run.seconds(2);  // the dropped log has landed, well inside the 4 s pause
    EXPECT_FALSE(run.claw->raycastDelay);
    EXPECT_EQ(run.candidate(), run.find("LogA"));
}

TEST(GrabRelease, WithGrabAlreadyHeldTheCandidateIsTakenInTheFrameItIsFound) {
    // The ground reaches from x -20 to x 20, so at x -30 the ray meets nothing and the press finds
    // no log to take.
    Claw run(-30);
    run.input().pressButton("Grab");
    run.frames(2);
    EXPECT_FALSE(run.claw->holdObject);
    EXPECT_TRUE(run.jawsOpen());
    run.moveClaw(0);
    run.frames(1);
    // Finding and taking both fit in a single frame, and a button that went down earlier and is
    // still held counts as well as a fresh press.
    EXPECT_TRUE(run.claw->holdObject);
    EXPECT_EQ(run.find("LogA")->transform().parent(), &run.find("Claw")->transform());
}

TEST(GrabRelease, ACandidateOutlastsOtherHitsUntilAnotherLogOrNothing) {
    Claw run;
    run.moveClaw(2.5f);  // over bare ground
    run.frames(1);
    // LogA, turned 30 degrees, reaches to about x 0.72 and LogB starts at x 4.75, so at x 2.5 the
    // ray meets only the ground. Such a hit leaves the candidate as it was.
    EXPECT_EQ(run.candidate(), run.find("LogA"));
    EXPECT_TRUE(run.buttonShown());
    run.moveClaw(5);
    run.frames(1);
    EXPECT_EQ(run.candidate(), run.find("LogB"));
    EXPECT_TRUE(run.buttonShown());
    run.moveClaw(30);  // beyond the ground: the ray meets nothing
    run.frames(1);
    EXPECT_EQ(run.candidate(), nullptr);
    EXPECT_FALSE(run.buttonShown());
}

TEST(GrabRelease, ADestroyedCandidateTakesItsButtonAlongEvenOverTheGround) {
    Claw run;
    ASSERT_TRUE(run.buttonShown());
    run.engine().destroy(*run.find("LogA"));
    run.frames(2);
    // The ray now meets the ground, which by itself would keep a living candidate, so it is the
    // log's destruction that has to clear the candidate and hide the button.
    EXPECT_EQ(run.candidate(), nullptr);
    EXPECT_FALSE(run.buttonShown());
    run.moveClaw(5);
    run.frames(1);
    EXPECT_EQ(run.candidate(), run.find("LogB"));
    EXPECT_TRUE(run.buttonShown());
}

TEST(GrabRelease, WithoutJawsGrabbingAndReleasingWorkTheSame) {
    Claw run(0, "");
    run.input().pressButton("Grab");
    run.frames(1);
    EXPECT_TRUE(run.claw->holdObject);
    // The jaw objects are still in the scene and the open and close angles are set, but without
    // references to the jaws the claw must leave them as loaded.
    EXPECT_TRUE(sc::approximately(run.jaw("JawL"), Quaternion::identity()));
    run.input().releaseButton("Grab");
    run.frames(1);
    EXPECT_FALSE(run.claw->holdObject);
    EXPECT_EQ(run.find("LogA")->transform().parent(), nullptr);
    EXPECT_TRUE(run.claw->raycastDelay);
}

TEST(GrabRelease, WithoutARayOriginItSaysSoAndOffersNothing) {
    GameTestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Claw", "components": [
        {"type": "GrabRelease"}]}]})"));
    // Grab is held down so that the claw would have every reason to act if the missing ray origin
    // did not stop it.
    run.input().pressButton("Grab");
    run.frames(2);
    EXPECT_TRUE(
        run.log().contains(sc::LogLevel::Error, "GrabRelease on Claw has no raycastPosition"));
    EXPECT_FALSE(run.component<GrabRelease>("Claw")->holdObject);
}

TEST(GrabRelease, TheRaySeesOnlyTheLayersOfItsMask) {
    // Mask 1 has only bit 0 set, while layer 5 would need bit 5, the value 32. The field text also
    // takes the place of kJaws, so this claw has no jaws.
    Claw run(0, R"(, "layerMask": 1)", 5);  // logs on layer 5, the ray on layer 0 only
    EXPECT_EQ(run.candidate(), nullptr);
    EXPECT_FALSE(run.buttonShown());
}

}  // namespace
}  // namespace sitecrew::testing
