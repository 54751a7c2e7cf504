// Handing control between vehicles: the six-step hand-over, the faded activator, the spawn-point
// reset and the level manager's rigid-body operations.
#include <gtest/gtest.h>

#include "handler_scene.h"
#include "platform/math/quaternion.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/image.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/player_vehicles.h"
#include "tasks/level_manager.h"
#include "tasks/vehicle_activator.h"
#include "tasks/vehicle_hand_over.h"

namespace sitecrew::testing {
namespace {

// The scene holds one truck in use, a second one parked at x 30, a spawn point and a Switch object
// that carries both the activator and the level manager. Control is handed to the parked truck
// directly, behind a screen fade, or through the level manager without a fade, and
// expectHandedOver reads the same end state each time. That state spans the driving component, the
// rigid body, the player registry and the follow camera. The remaining tests cover missing parts
// and the spawn-point reset.
const std::string kActivation =
    R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Fade", "components": [{"type": "Image", "color": "#000000FF"}, {"type": "ScreenFader"}]}]},
  {"name": "Spawn", "transform": {"position": [-30, 0, 12], "rotation": [0, -90, 0]}},
  {"name": "Switch", "components": [
    {"type": "VehicleActivator", "VehicleObj": {"path": "Next"}, "SpawnPointOfVehicle": {"path": "Spawn"}},
    {"type": "RigidBody", "useGravity": false, "isKinematic": true},
    {"type": "LevelManager"}]})";

class Activation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.load(truck("Truck", 0) + truck("Next", 30) + kActivation));
        // A vehicle parked for later: off, uncontrolled, pinned.
        run.driving("Next").setEnabled(false);
        run.driving("Next").canControl = false;
        // The disabled driving component, lost control and frozen body are each the opposite of
        // what expectHandedOver requires, so a skipped step cannot go unnoticed.
        run.body("Next").constraints = sc::RigidBodyConstraints::FreezeAll;
    }
    // The engine's registry of player vehicles is asked, which is separate from the driving
    // component's own flags.
    bool isPlayer(const std::string& vehicle) {
        return run.engine().module<sc::PlayerVehicles>().player().get() == &run.driving(vehicle);
    }
    sc::FollowCamera& camera() { return *run.component<sc::FollowCamera>("Camera"); }
    void expectHandedOver(const std::string& vehicle) {
        EXPECT_TRUE(run.driving(vehicle).enabled());
        EXPECT_TRUE(run.driving(vehicle).canControl);
        EXPECT_EQ(run.body(vehicle).constraints, sc::RigidBodyConstraints::None);
        EXPECT_TRUE(isPlayer(vehicle));
        EXPECT_EQ(camera().target.get(), &run.find(vehicle)->transform());
        // Distance 9 and height 4 are the values truck() gives each vehicle's CameraSettings, so
        // they show that the camera took its settings from the vehicle.
        EXPECT_FLOAT_EQ(camera().distance, 9);
        EXPECT_FLOAT_EQ(camera().height, 4);
    }
    HandlerRun run;
};

TEST_F(Activation, HandOverRunsAllSixSteps) {
    // No camera is passed, yet the scene's camera must still be found and switched.
    handOverVehicle(*run.find("Next"));
    expectHandedOver("Next");
    // The previous vehicle is left as it was.
    EXPECT_TRUE(run.driving("Truck").enabled());
}

TEST_F(Activation, HandOverWithTheCameraTargetFirstEndsTheSame) {
    // The order changes just the path taken; the end state must match the default order.
    handOverVehicle(*run.find("Next"), &camera(), HandOverOrder::CameraTargetFirst);
    expectHandedOver("Next");
}

TEST_F(Activation, HandOverToAVehicleWithoutPartsReportsThemAndDoesTheRest) {
    // A new object has a transform but none of the parts the hand-over looks for.
    sc::SceneObject& bare = run.engine().createObject("Bare");
    handOverVehicle(bare);
    EXPECT_TRUE(
        run.log().contains(sc::LogLevel::Error, "'Bare': the driving component is missing"));
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "'Bare': the rigid body is missing"));
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "'Bare': the camera settings is missing"));
    // The target needs only the transform, so this step succeeds although the three before it had
    // nothing to work on.
    EXPECT_EQ(camera().target.get(), &bare.transform());
}

// Dark at 0.75 s: the ramp starts closing (its sound 2.5 s later), control and camera switch and
// the level's arrow shows; clear again at 1.5 s.
TEST_F(Activation, MakeVehicleActivateHandsOverWhenTheScreenIsDark) {
    // The scene loads the ramp at zero rotation, so it is opened first to give the closing
    // something to turn.
    run.find("Next/Ramp")->transform().setLocalEulerAngles({-113, 0, 0});
    const sc::Quaternion open = run.find("Next/Ramp")->transform().localRotation();
    run.component<VehicleActivator>("Switch")->MakeVehicleActivate();
    run.seconds(0.7);
    EXPECT_FALSE(isPlayer("Next"));
    EXPECT_TRUE(sc::approximately(run.find("Next/Ramp")->transform().localRotation(), open));
    EXPECT_FALSE(run.active("LevelArrow"));
    // At 0.8 s the screen has been dark for 0.05 s. The hand-over is complete by then, but the
    // ramp has only begun to turn, so the check below asks just that it has moved.
    run.seconds(0.1);
    expectHandedOver("Next");
    EXPECT_TRUE(run.active("LevelArrow"));
    EXPECT_FALSE(sc::approximately(run.find("Next/Ramp")->transform().localRotation(), open));
    EXPECT_TRUE(run.component<sc::Image>("Canvas/Fade")->enabled());
    run.seconds(0.75);
    EXPECT_FALSE(run.component<sc::Image>("Canvas/Fade")->enabled());
    // The sound is due 2.5 s after the ramp starts at 0.75 s, so at 3.25 s. It must be silent here
    // at 1.55 s and playing at 3.35 s after the next wait.
    EXPECT_FALSE(run.component<sc::AudioSource>("Next/Ramp")->isPlaying());
    run.seconds(1.8);
    EXPECT_TRUE(run.component<sc::AudioSource>("Next/Ramp")->isPlaying());
}

TEST(ActivationWithoutFader, MakeVehicleActivateReportsTheMissingFader) {
    HandlerRun run;
    // This scene has no canvas and so no fader, which is why the test does not use the fixture.
    ASSERT_TRUE(run.load(truck("Next", 30) + R"(, {"name": "Switch", "components": [
        {"type": "VehicleActivator", "VehicleObj": {"path": "Next"}}]})"));
    run.component<VehicleActivator>("Switch")->MakeVehicleActivate();
    run.seconds(1);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "no ScreenFader"));
}

TEST_F(Activation, RepositionPutsAMovingVehicleAtTheSpawnPointInOneFrame) {
    // The fixture froze this body, so it has to be released before a velocity can move it.
    run.body("Next").constraints = sc::RigidBodyConstraints::None;
    run.body("Next").setVelocity({0, 0, 8});
    run.frames(5);
    // No frame runs between this call and the checks, so the new pose must be in the transform as
    // soon as the call returns.
    run.component<VehicleActivator>("Switch")->RepositionVehicle();
    const sc::Transform& t = run.find("Next")->transform();
    EXPECT_EQ(t.position(), sc::Vector3(-30, 0, 12));
    EXPECT_TRUE(sc::approximately(t.rotation(), sc::Quaternion::euler(0, -90, 0), 1e-3f));
    // The vehicle must be left as a dynamic body, ready to be driven from the spawn point.
    EXPECT_FALSE(run.body("Next").isKinematic);
}

TEST_F(Activation, LevelManagerActsOnItsOwnBodyAndHandsOverWithoutFade) {
    auto& manager = *run.component<LevelManager>("Switch");
    // The Switch object has its own body, authored as kinematic, so setting it to false below is a
    // visible change.
    sc::RigidBody& own = *run.component<sc::RigidBody>("Switch");
    manager.StopVehicle(3);
    manager.ChangeThisVehicleMass(25);
    manager.ChangeThisVehicleKinematicRigidBody(false);
    EXPECT_FLOAT_EQ(own.mass, 25);
    EXPECT_FALSE(own.isKinematic);
    EXPECT_TRUE(run.driving("Truck").canControl);  // the stop does nothing

    run.find("Next/Ramp")->transform().setLocalEulerAngles({-113, 0, 0});
    manager.CloseTrailerBack(run.find("Next")->handle());
    manager.ActivateVehicle(run.find("Next")->handle());
    // No time has passed since the call, which shows that this route does not wait for a dark
    // screen.
    expectHandedOver("Next");
    // Unlike the activator, this route leaves the level's arrow hidden.
    EXPECT_FALSE(run.active("LevelArrow"));
    EXPECT_FALSE(run.component<sc::Image>("Canvas/Fade")->enabled());
    run.seconds(1.6);
    EXPECT_TRUE(sc::approximately(run.find("Next/Ramp")->transform().localRotation(),
                                  sc::Quaternion::identity(), 1e-3f));
}

}  // namespace
}  // namespace sitecrew::testing
