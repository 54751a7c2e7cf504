/*
 * Drives a truck through simulated physics by setting input axes, keys and buttons, and checks how
 * it moves, brakes, steers and sounds. A test calls load(), which builds the scene and lets the
 * truck settle, then usually registers it as the player, since throttle has no effect before that.
 * It then sets input, runs the simulation for a while and reads the truck's state. Input holds its
 * value until it is set again, so the steps within a test build on each other. The last tests take
 * away the body or the whole truck while the run goes on.
 */
#include "platform/vehicle/driving_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/data/type_registry.h"
#include "platform/physics/rigid_body.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/player_vehicles.h"
#include "scene_fixture.h"
#include "vehicle_test_types.h"

namespace {

using sc::DrivingComponent;
using sc::Vector3;

// Flat ground and a one-tonne truck on it, its wheels made from its box; a wheel model and an
// engine sound under it.
std::string truckScene(const std::string& extra, const std::string& moreObjects) {
    // Both arguments are spliced into the JSON as they are: extra follows a field of the
    // DrivingComponent and must start with a comma, while moreObjects stands before the ground and
    // must end with one. Either may be empty.
    return R"({"objects": [)" + moreObjects + R"(
  {"name": "Ground", "components": [{"type": "GroundCollider", "size": [400, 400]}]},
  {"name": "Truck", "transform": {"position": [0, 1.2, 0]}, "components": [
    {"type": "RigidBody", "mass": 1000},
    {"type": "BoxCollider", "size": [2, 1, 4]},
    {"type": "DrivingComponent", "wheelVisuals": [{"path": "Truck/FrontLeft"}])" +
           extra + R"(}],
   "children": [
    {"name": "FrontLeft", "transform": {"position": [-1, -0.5, 1.67]}},
    {"name": "Engine", "components": [{"type": "AudioSource", "clip": "engine", "loop": true,
                                       "playOnAwake": true}]}]}]})";
}

class DrivingTest : public ::testing::Test {
protected:
    void load(const std::string& extra = "", const std::string& moreObjects = "") {
        ASSERT_TRUE(run.loadScene(truckScene(extra, moreObjects)));
        run.seconds(1);  // settle on the suspension
    }
    // The accessors look their target up on each call, so they find the new truck after another
    // load().
    DrivingComponent& truck() { return *run.component<DrivingComponent>("Truck"); }
    sc::RigidBody& body() { return *run.component<sc::RigidBody>("Truck"); }
    sc::PlayerVehicles& registry() { return run.engine().module<sc::PlayerVehicles>(); }
    void throttle(float v) { run.input().setAxis("Vertical", v); }

    sc::testing::TestRun run;
};

TEST_F(DrivingTest, RestsOnItsFourDefaultWheels) {
    load();
    EXPECT_TRUE(truck().inWorld());
    EXPECT_EQ(truck().activeWheels().size(), 4u);
    EXPECT_EQ(truck().wheelsOnGround(), 4);
    EXPECT_LT(truck().speed(), 0.5f);
    float y = run.find("Truck")->transform().position().y;
    // The box is 1 m tall, so lying on it the truck's centre would be at about 0.5. A height
    // between 0.6 and the starting 1.2 means it has come down onto its wheels and is held up by
    // them.
    EXPECT_GT(y, 0.6f) << "the wheels, not the box, carry it";
    EXPECT_LT(y, 1.2f);
}

TEST_F(DrivingTest, ThrottleMovesOnlyTheControlledPlayerVehicle) {
    struct Case {
        const char* name;
        bool registered;
        bool canControl;
        bool moves;
    };
    for (const Case& c : {Case{"player with control", true, true, true},
                          Case{"player, control cleared", true, false, false},
                          Case{"not the player", false, true, false}}) {
        SCOPED_TRACE(c.name);
        // Loading inside the loop gives each case a new truck at z 0, without the distance or the
        // registration of the case before.
        load();
        if (c.registered) truck().registerAsPlayer();
        truck().setCanControl(c.canControl);
        throttle(1);
        run.seconds(3);
        float z = run.find("Truck")->transform().position().z;
        if (c.moves) {
            EXPECT_GT(truck().speed(), 15.0f);
            EXPECT_GT(z, 5.0f) << "forward is +z";
            EXPECT_TRUE(truck().controlled());
        } else {
            EXPECT_LT(truck().speed(), 0.5f);
            EXPECT_LT(std::fabs(z), 0.1f);
            EXPECT_FALSE(truck().controlled());
            EXPECT_EQ(truck().engineForce(), 0);
        }
        // The input belongs to the run and outlasts the scene, so the axis is cleared before the
        // next truck settles.
        throttle(0);
    }
}

TEST_F(DrivingTest, SpeedReadsKmhAndNeverNegative) {
    load();
    truck().registerAsPlayer();
    auto expectKmh = [&] {
        // The body moves in metres per second and speed() reads km/h: 10 m/s must show as 36.
        EXPECT_NEAR(truck().speed(), body().velocity().magnitude() * 3.6f, 1e-3f);
        EXPECT_GE(truck().speed(), 0);
    };
    throttle(1);
    for (int i = 0; i < 4; ++i) {
        run.seconds(0.5);
        expectKmh();
    }
    EXPECT_GT(truck().forwardSpeed(), 0);

    // Reverse throttle brakes first, then backs up.
    throttle(-1);
    // Long enough for both phases, first losing the forward speed and then gathering speed
    // backwards.
    run.seconds(6);
    EXPECT_LT(truck().forwardSpeed(), -5.0f);
    // forwardSpeed() is signed and in km/h as well, so -10 there goes with a speed of about 10.
    EXPECT_NEAR(truck().speed(), -truck().forwardSpeed(), 0.5f);
    expectKmh();

    // No reverse: from standing, a reverse throttle only holds.
    truck().reverseAllowed = false;
    throttle(0);
    // The truck is still rolling backwards here. Space brakes it to a stop first, or the old
    // motion would be taken for reversing under the new setting.
    run.input().pressKey("Space");
    run.seconds(3);
    run.input().releaseKey("Space");
    EXPECT_LT(truck().speed(), 0.5f);
    throttle(-1);
    run.seconds(2);
    EXPECT_LT(truck().speed(), 0.5f);
}

TEST_F(DrivingTest, BrakesStopItAndTopSpeedHolds) {
    load(R"(, "topSpeedKmh": 20)");
    truck().registerAsPlayer();
    throttle(1);
    run.seconds(8);
    EXPECT_GT(truck().speed(), 17.0f);
    EXPECT_LT(truck().speed(), 22.0f);

    // Backing up tops out at its share of the top speed.
    truck().reverseShare = 0.3f;
    // The share of 0.3 of 20 km/h is 6 km/h, and the bounds below allow 1.5 either way.
    throttle(-1);
    run.seconds(10);
    EXPECT_LT(truck().forwardSpeed(), -4.5f);
    EXPECT_GT(truck().forwardSpeed(), -7.5f);

    struct Case {
        const char* name;
        const char* key;
        const char* button;
    };
    for (const Case& c :
         {Case{"brake key", "Space", nullptr}, Case{"brake button", nullptr, "Brake"}}) {
        SCOPED_TRACE(c.name);
        // The throttle stays at full while the brake is held, so each case shows that the brake
        // wins over the engine. Once it is released the truck picks up speed again for the next
        // case.
        throttle(1);
        run.seconds(2);
        ASSERT_GT(truck().speed(), 15.0f);
        if (c.key) run.input().pressKey(c.key);
        if (c.button) run.input().pressButton(c.button);
        run.seconds(3);
        EXPECT_LT(truck().speed(), 0.5f);
        EXPECT_GT(truck().brakeForce(), 0);
        if (c.key) run.input().releaseKey(c.key);
        if (c.button) run.input().releaseButton(c.button);
    }

    // Losing control mid-drive: the hold brake brings it to rest.
    run.seconds(2);
    // The loop left the throttle at 1 and released the brakes, so the truck is moving again. The
    // axis stays at 1 below too, which leaves the loss of control as the only reason to stop.
    ASSERT_GT(truck().speed(), 15.0f);
    truck().setCanControl(false);
    run.seconds(6);
    EXPECT_LT(truck().speed(), 0.5f);
}

TEST_F(DrivingTest, SteeringTurnsRightAndTheWheelModelFollows) {
    load();
    truck().registerAsPlayer();
    throttle(0.5f);
    run.input().setAxis("Horizontal", 1);
    run.seconds(1);
    sc::Transform& wheel = run.find("Truck/FrontLeft")->transform();
    // The axle turns with the steering (the roll spins about it and leaves it be).
    Vector3 axle = wheel.localRotation() * Vector3::right();
    // An axle pointing along +x swings towards -z in a right turn, by the sine of the angle: -0.3
    // is passed at about 17.5 degrees.
    EXPECT_LT(axle.z, -0.3f) << "steered to the right";
    run.seconds(1);
    sc::Transform& t = run.find("Truck")->transform();
    EXPECT_GT(t.position().x, 1.0f);
    float heading = t.eulerAngles().y;
    EXPECT_GT(heading, 10.0f) << "turned to the right (clockwise seen from above)";
    // Between these two bounds a left turn fails whether it reads as -10 or as 350.
    EXPECT_LT(heading, 90.0f);
}

TEST_F(DrivingTest, WheelsRollThroughTriggerZonesOnTheRoad) {
    // The zone covers z from 9 to 15 and reaches from the road up to 1 m, right across the wheels'
    // path. Wheels that took a trigger for ground would ride up on it.
    load("", R"({"name": "Zone", "transform": {"position": [0, 0.5, 12]},
                 "components": [{"type": "BoxCollider", "size": [10, 1, 6], "isTrigger": true}]},)");
    truck().registerAsPlayer();
    throttle(1);
    int fewestOnGround = 4;
    float lowest = 10;
    // Sampled after every frame, because a wheel that loses the ground for a moment would be back
    // on it by the end.
    for (int i = 0; i < 240; ++i) {
        run.frames(1);
        fewestOnGround = std::min(fewestOnGround, truck().wheelsOnGround());
        lowest = std::min(lowest, run.find("Truck")->transform().position().y);
    }
    // At z 20 the rear of the 4 m truck is at 18, past the zone's far edge at 15. Without the
    // crossing, the two checks below would prove nothing.
    ASSERT_GT(run.find("Truck")->transform().position().z, 20.0f) << "it crossed the zone";
    EXPECT_EQ(fewestOnGround, 4);
    EXPECT_GT(lowest, 0.6f);
}

TEST_F(DrivingTest, SilencingStopsAndMutesItsSounds) {
    load();
    auto* engine = run.component<sc::AudioSource>("Truck/Engine");
    // It has to be playing first, or the check that silencing stops it would pass for a sound that
    // had not started.
    ASSERT_TRUE(engine->isPlaying());
    auto& registry = sc::TypeRegistry::instance();
    // Calls the operation by its registered name, through the type registry, instead of on the
    // component directly.
    ASSERT_TRUE(
        registry.call(*run.find("Truck"), "DrivingComponent", "SilenceSounds", sc::EventArg{}));
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_TRUE(engine->mute);
    // Lifting the silence has to clear the mute; whether the sound plays again is left open here.
    truck().setSoundsSilenced(false);
    EXPECT_FALSE(engine->mute);
}

// The vehicle must never reach a body that changed or went: these run clean under ASan.
TEST_F(DrivingTest, SurvivesItsBodyChangingUnderIt) {
    load();
    truck().registerAsPlayer();
    throttle(1);
    run.seconds(1);

    // Disabled: out of the world, the chassis rests on its box; enabled again it drives.
    truck().setEnabled(false);
    run.seconds(2);
    EXPECT_FALSE(truck().inWorld());
    truck().setEnabled(true);
    run.seconds(1);
    EXPECT_TRUE(truck().inWorld());

    // Kinematic: nothing to drive; dynamic again: back on its wheels.
    body().isKinematic = true;
    run.seconds(0.5);
    EXPECT_FALSE(truck().inWorld());
    body().isKinematic = false;
    run.seconds(1);
    EXPECT_TRUE(truck().inWorld());
    // A broken suspension state after the re-entry would show up as a height that is not a number.
    EXPECT_TRUE(std::isfinite(run.find("Truck")->transform().position().y));

    // The body itself destroyed: the vehicle goes with it, no crash.
    run.engine().destroy(body());
    run.seconds(0.5);
    EXPECT_FALSE(truck().inWorld());
}

TEST_F(DrivingTest, DestroyingThePlayerLeavesTheRegistryEmpty) {
    // playerAtStart registers the truck without a call to registerAsPlayer, which the assertion
    // below confirms before the truck is destroyed.
    load(R"(, "playerAtStart": true)");
    throttle(1);
    run.seconds(0.5);
    ASSERT_TRUE(registry().player());
    run.engine().destroy(*run.find("Truck"));
    run.frames(2);
    EXPECT_FALSE(registry().player());
    // The handle must be empty both when tested as a bool and when its pointer is taken, so no
    // caller is handed the destroyed truck.
    EXPECT_EQ(registry().player().get(), nullptr);
}

}  // namespace
