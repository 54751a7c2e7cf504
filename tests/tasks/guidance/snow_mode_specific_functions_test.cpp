// The snow levels' actions: shown only in snow mode, snow in the excavator's bucket, drag that
// stays, and clear errors for objects that lack what an action needs.
#include "tasks/snow_mode_specific_functions.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "game_test_run.h"
#include "machines/excavator_bucket.h"
#include "machines/excavator_controller.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/rigid_body.h"

namespace sitecrew {
namespace {

// Goes through the modes one at a time. The sign is authored active, so the other modes must hide
// it, while snow mode must leave it showing.
TEST(SnowModeSpecificFunctions, IsSnowModeShowsItsObjectOnlyInSnowMode) {
    for (LevelMode mode : {LevelMode::RoadMode, LevelMode::TunnelMode, LevelMode::HouseMode,
                           LevelMode::BridgeMode, LevelMode::RailwayTrack, LevelMode::SnowMode}) {
        // A fresh run per mode brings the sign back to active; otherwise one hidden in an earlier
        // round would still be hidden when snow mode is tried.
        testing::GameTestRun run;
        ASSERT_TRUE(run.loadScene(R"({"objects": [
          {"name": "Sign", "components": [{"type": "SnowModeSpecificFunctions"}]}]})"));
        // The mode lives in the shared GameManager, not in the scene, so it is set after loading
        // and right before the call that reads it.
        GameManager::Instance().SelectedMode = mode;
        run.component<SnowModeSpecificFunctions>("Sign")->IsSnowMode();
        EXPECT_EQ(run.find("Sign")->activeSelf(), mode == LevelMode::SnowMode)
            << "mode " << static_cast<int>(mode);
    }
}

// An excavator bucket with its sand views, and the snow views to give it.
constexpr const char* kBucketScene = R"({"objects": [
  {"name": "Bucket", "id": "bucket", "components": [{"type": "ExcavatorBucket",
    "filledView": {"ref": "sandView"},
    "dropPartical": {"ref": "sandPour", "component": "ParticleSystem"}}]},
  {"name": "SandView", "id": "sandView", "active": false},
  {"name": "SandPour", "id": "sandPour", "components": [
    {"type": "ParticleSystem", "playOnAwake": false, "collide": false}]},
  {"name": "SnowView", "id": "snowView", "active": false},
  {"name": "SnowPour", "id": "snowPour", "components": [
    {"type": "ParticleSystem", "playOnAwake": false, "collide": false}]},
  {"name": "Snow", "components": [{"type": "SnowModeSpecificFunctions",
    "filledView": {"ref": "snowView"},
    "particle": {"ref": "snowPour", "component": "ParticleSystem"}}]},
  {"name": "Truck", "components": [{"type": "RigidBody", "drag": 0.2}]}
]})";

// The bucket is authored with sand views. The action swaps in the snow view and snow particles
// held by the component on the Snow object, after which the bucket's own Pickup and Drop work with
// them.
TEST(SnowModeSpecificFunctions, AfterSetFilledSnowTheBucketScoopsAndPoursSnow) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kBucketScene));
    // Has to come before Pickup, which shows whichever filled view the bucket refers to at that
    // moment.
    run.component<SnowModeSpecificFunctions>("Snow")->SetFilledSnowExcavator(
        run.find("Bucket")->handle());
    auto* bucket = run.component<ExcavatorBucket>("Bucket");

    bucket->Pickup();
    EXPECT_TRUE(run.find("SnowView")->activeSelf());
    // Checking the sand view as well catches a bucket that shows both loads at once.
    EXPECT_FALSE(run.find("SandView")->activeSelf());
    // Drop hides the load and starts the pouring. Both particle systems are authored with
    // playOnAwake off, so one that is playing here was started by the bucket.
    bucket->Drop();
    EXPECT_FALSE(run.find("SnowView")->activeSelf());
    EXPECT_TRUE(run.component<sc::ParticleSystem>("SnowPour")->isPlaying());
    EXPECT_FALSE(run.component<sc::ParticleSystem>("SandPour")->isPlaying());
}

// The truck starts with a drag of 0.2. Five seconds pass between the call and the check, so a drag
// that was put back after a short stop would fail.
TEST(SnowModeSpecificFunctions, StopVehiclewithDragLeavesTheDragAtTen) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kBucketScene));
    run.component<SnowModeSpecificFunctions>("Snow")->StopVehiclewithDrag(
        run.find("Truck")->handle());
    run.seconds(5);
    EXPECT_EQ(run.component<sc::RigidBody>("Truck")->drag, 10);
}

// Each call gets an object that lacks the needed part, and the error names that object. The truck
// serves twice: it has a rigid body but neither a bucket nor a tween animation.
TEST(SnowModeSpecificFunctions, AnObjectWithoutWhatTheActionNeedsIsLoggedAndLeftAlone) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kBucketScene));
    auto* snow = run.component<SnowModeSpecificFunctions>("Snow");
    snow->StopVehiclewithDrag(run.find("SandView")->handle());
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "'SandView' has no rigid body"));
    snow->SetFilledSnowExcavator(run.find("Truck")->handle());
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "'Truck' has no ExcavatorBucket"));
    snow->PlayTruckBracketOpenAnim(run.find("Truck")->handle());
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "'Truck' has no tween animation"));
    // An empty handle has no object to name, so the message names the action instead.
    snow->AlignExcavatorFordumpSnow({});
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "AlignExcavatorFordumpSnow: no object"));
    // This scene has no GamePlay object, so there is no route to a level controller and its
    // vehicle list.
    snow->EnableExcavtorControl();
    EXPECT_TRUE(
        run.log().contains(sc::LogLevel::Error, "EnableExcavtorControl: no level controller"));
}

TEST(SnowModeSpecificFunctions, EnableExcavtorControlEnablesTheCurrentExcavatorsControls) {
    testing::GameTestRun run;
    // The level controller stays disabled: only its vehicle list is used here.
    ASSERT_TRUE(run.loadScene(R"({"objects": [
      {"name": "GamePlay", "components": [{"type": "GamePlay",
        "trov_GameController": {"ref": "controller", "component": "Trov_GameController"}}]},
      {"name": "Controller", "id": "controller", "components": [{"type": "Trov_GameController",
        "enabled": false, "Players": [{"PlayerObject": {"ref": "truck"}}, {"PlayerObject": {"ref": "excavator"}}]}]},
      {"name": "Truck", "id": "truck"},
      {"name": "Excavator", "id": "excavator", "components": [
        {"type": "Excavator_Controller", "enabled": false}]},
      {"name": "Snow", "components": [{"type": "SnowModeSpecificFunctions"}]}
    ]})"));
    // Players is indexed from zero: 0 is the truck and 1 the excavator. The truck has no excavator
    // controls, so picking the wrong entry would leave the excavator's disabled, as authored.
    GameManager::Instance().CurrentPlayer = 1;
    run.component<SnowModeSpecificFunctions>("Snow")->EnableExcavtorControl();
    EXPECT_TRUE(run.find("Excavator")->getComponent<Excavator_Controller>()->enabled());
}

}  // namespace
}  // namespace sitecrew
