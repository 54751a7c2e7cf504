// Every authored vehicle, parked with the brake held, stays where it stopped: on flat ground and
// on a slope of 10 degrees, for 30 s, within 5 cm.
#include <gtest/gtest.h>

#include <string>

#include "gameplay_content.h"
#include "level/play_area_keeper.h"
#include "level/trov_game_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/vehicle/driving_component.h"
#include "tasks/vehicle_hand_over.h"

namespace sitecrew::testing {
namespace {

// One vehicle slot on both pads, in a fresh start of Road level 1 (well inside its time).
void parkOnPads(int slot) {
    GameTestRun run;
    ASSERT_TRUE(loadRoadLevel(run, 1));
    closeFirstInstruction(run);
    auto* controller = run.component<Trov_GameController>("GameController");
    ASSERT_NE(controller, nullptr);
    ASSERT_LT(slot, static_cast<int>(controller->Players.size()));
    // The test pads are far from the level: the keeper would fetch the vehicle back.
    for (auto* keeper : run.engine().findObjectsOfType<PlayAreaKeeper>())
        keeper->setEnabled(false);

    // A pad high above the level, level or tilted about x (its uphill side towards +z).
    auto pad = [&](const char* name, float slope, sc::Vector3 at) -> sc::Transform& {
        sc::SceneObject& o = run.engine().createObject(name);
        o.transform().setPosition(at);
        o.transform().setEulerAngles({-slope, 0, 0});
        o.addComponent<sc::BoxCollider>().size = {30, 1, 30};
        return o.transform();
    };
    sc::Transform& flat = pad("Flat Pad", 0, {0, 200, 0});
    sc::Transform& slope = pad("Slope Pad", 10, {100, 200, 0});
    controller->SwitchPlayer(slot, true);
    sc::SceneObject& v = *controller->Players[static_cast<std::size_t>(slot)].PlayerObject;
    handOverVehicle(v, controller->vehicleCamera.get(), HandOverOrder::CameraTargetFirst);
    auto* body = v.getComponent<sc::RigidBody>();
    auto* car = v.getComponent<sc::DrivingComponent>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(car, nullptr);
    body->isKinematic = false;
    run.input().pressButton("Brake");
    for (sc::Transform* ground : {&flat, &slope}) {
        SCOPED_TRACE(v.name() + " on the " + ground->object().name());
        // Set down just above the pad's top face, turned with it, facing uphill.
        v.transform().setPositionAndRotation(
            ground->position() + ground->rotation() * sc::Vector3(0, 0.5f + 0.8f, 0),
            ground->rotation());
        body->setVelocity({});
        body->setAngularVelocity({});
        run.seconds(3);  // lands on its wheels and comes to a stop
        ASSERT_TRUE(car->isPlayer());
        EXPECT_EQ(car->wheelsOnGround(), static_cast<int>(car->activeWheels().size()));
        const sc::Vector3 parked = v.transform().position();
        EXPECT_LT((parked - ground->position()).magnitude(), 3.0f) << "not on the pad";
        run.seconds(30);
        EXPECT_EQ(run.engine().time().timeScale(), 1.0f);  // the level still runs
        EXPECT_LT((v.transform().position() - parked).magnitude(), 0.05f);
    }
}

TEST(ParkedVehicles, StayPutWithTheBrakeOnFlatAndOnATenDegreeSlope) {
    constexpr int kVehicles = 10;  // the gameplay scene's vehicle slots
    for (int slot = 0; slot < kVehicles; ++slot) {
        SCOPED_TRACE("vehicle slot " + std::to_string(slot));
        parkOnPads(slot);
    }
}

}  // namespace
}  // namespace sitecrew::testing
