// What a first-time player meets in the first Road levels: a held key does nothing behind an
// instruction panel, the camera turns to show the tool while a machine is worked, and a vehicle
// driven off its level is pointed back and then brought back.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "gameplay_content.h"
#include "level/play_area_keeper.h"
#include "level/trov_game_controller.h"
#include "machines/excavator_controller.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_pointer.h"
#include "platform/vehicle/driving_component.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/player_vehicles.h"
#include "tasks/arrow_look_at.h"

namespace sitecrew::testing {
namespace {

void click(GameTestRun& run, const char* path) {
    sc::SceneObject* o = run.find(path);
    ASSERT_NE(o, nullptr) << path;
    auto r = run.engine().module<sc::UiPointer>().clickObject(*o);
    ASSERT_TRUE(r.ok()) << r.error();
}

// How far the base has swung from `from` (degrees, either way).
float swungFrom(Excavator_Controller& e, float from) {
    return std::abs(sc::mathf::deltaAngle(from, e.Rotating_Base->transform().localEulerAngles().y));
}

TEST(NewPlayer, AMachineKeyHeldWhileTheInstructionPanelIsOpenDoesNotMoveTheMachine) {
    GameTestRun run;
    ASSERT_TRUE(loadRoadLevel(run, 1));
    run.seconds(1.5);
    ASSERT_TRUE(run.find("Canvas/Instruction Panel")->activeInHierarchy());
    auto* excavator = run.component<Excavator_Controller>("Excavator");
    ASSERT_NE(excavator, nullptr);
    const float before = excavator->Rotating_Base->transform().localEulerAngles().y;

    // L held on the keyboard (the device's part of "Base") under the panel.
    run.input().setAxis("Base", 1, sc::kDeviceSource);
    run.seconds(2);
    EXPECT_LT(swungFrom(*excavator, before), 0.01f);

    // The panel closes with L still held: still nothing until it is pressed again.
    click(run, "Canvas/Instruction Panel/OK Button");
    run.seconds(1);
    EXPECT_LT(swungFrom(*excavator, before), 0.01f);
    run.input().setAxis("Base", 0, sc::kDeviceSource);
    run.frames(1);
    run.input().setAxis("Base", 1, sc::kDeviceSource);
    run.seconds(1);
    EXPECT_GT(swungFrom(*excavator, before), 1.0f);
}

TEST(NewPlayer, WorkingTheArmTurnsTheCameraToTheWorkViewAndDrivingTurnsItBack) {
    GameTestRun run;
    ASSERT_TRUE(loadRoadLevel(run, 1));
    run.seconds(1.5);
    click(run, "Canvas/Instruction Panel/OK Button");
    auto* camera = sc::FollowCamera::find(run.engine());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->workBlend(), 0);

    run.input().setAxis("Arm", -1);
    run.seconds(2);
    EXPECT_GT(camera->workBlend(), 0.9f);
    run.input().setAxis("Arm", 0);

    // Drilling with D steers too, but standing still it is still work.
    run.input().pressKey("D");
    run.input().setAxis("Horizontal", 1);
    run.seconds(1);
    EXPECT_GT(camera->workBlend(), 0.9f);
    run.input().releaseKey("D");
    run.input().setAxis("Horizontal", 0);

    run.input().setAxis("Vertical", 1);
    run.seconds(2);
    EXPECT_LT(camera->workBlend(), 0.1f);
    run.input().setAxis("Vertical", 0);
}

TEST(NewPlayer, AMachineFixedToItsSpotKeepsTheWorkView) {
    GameTestRun run;
    ASSERT_TRUE(loadRoadLevel(run, 3));
    closeFirstInstruction(run);
    run.seconds(3);  // nothing pressed
    auto* camera = sc::FollowCamera::find(run.engine());
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->workBlend(), 0.9f);
}

TEST(NewPlayer, AVehicleDrivenOffItsLevelIsPointedBackThenBroughtBack) {
    GameTestRun run;
    ASSERT_TRUE(loadRoadLevel(run, 2));
    run.seconds(1.5);
    click(run, "Canvas/Instruction Panel/OK Button");
    auto* keeper = run.component<PlayAreaKeeper>("GameController");
    auto* controller = run.component<Trov_GameController>("GameController");
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(controller, nullptr);
    sc::DrivingComponent* vehicle = run.engine().module<sc::PlayerVehicles>().player().get();
    ASSERT_NE(vehicle, nullptr);
    ArrowLookAt* arrow = controller->arrowIndicator.get();
    ASSERT_NE(arrow, nullptr);
    const sc::Transform* levelTarget = arrow->target.get();

    // A little way off the road: the arrow points back to it.
    const sc::Vector3 start = vehicle->transform().position();
    const PlayAreaKeeper::Nearest onRoad = keeper->nearestOnPath(start);
    ASSERT_GE(onRoad.distance, 0);
    const sc::Vector3 side = sc::Vector3::cross(onRoad.along, sc::Vector3::up()).normalized();
    vehicle->transform().setPosition(onRoad.point + side * (keeper->wayBackDistance + 5) +
                                     sc::Vector3{0, 1, 0});
    run.seconds(0.5);
    EXPECT_TRUE(keeper->pointingBack());
    ASSERT_NE(arrow->target.get(), nullptr);
    EXPECT_EQ(arrow->target->object().name(), "Way Back");
    EXPECT_EQ(keeper->resets(), 0);

    // Far off: faded and put back on the road, stopped, with the level's arrow target again.
    vehicle->transform().setPosition(onRoad.point + side * (keeper->resetDistance + 20) +
                                     sc::Vector3{0, 1, 0});
    run.seconds(2);
    EXPECT_EQ(keeper->resets(), 1);
    EXPECT_LT(keeper->nearestOnPath(vehicle->transform().position()).distance, 2.0f);
    EXPECT_FALSE(keeper->pointingBack());
    EXPECT_EQ(arrow->target.get(), levelTarget);
    EXPECT_FALSE(GameManager::Instance().isLost());
}

}  // namespace
}  // namespace sitecrew::testing
