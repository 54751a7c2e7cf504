/*
 * Drives a simulated truck over flat ground with the steering controller, then checks where it
 * ends up and how fast it is moving. The fixture loads the scene anew for each test and lets the
 * truck settle. Each test hands a plan to drive(), which fits it to the truck and then repeats one
 * cycle per frame: read the pose, update the controller, apply its command, step the simulation.
 */
#include "tools/autoplay_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/app.h"
#include "platform/physics/physics_types.h"
#include "platform/vehicle/driving_component.h"
#include "platform/vehicle/vehicle_types.h"
#include "scene_fixture.h"

namespace {

using sc::DrivingComponent;
using sc::Vector2;

// Runs during static initialization, ahead of main, so the physics and vehicle types are
// registered before a fixture loads its scene.
const bool kTypes = [] {
    sc::App::addTypeRegistration(&sc::registerPhysicsTypes);
    sc::App::addTypeRegistration(&sc::registerVehicleTypes);
    return true;
}();

// Flat ground and a one-tonne truck at the origin facing +z, the player vehicle.
class SteeringTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.loadScene(R"({"objects": [
  {"name": "Ground", "components": [{"type": "GroundCollider", "size": [400, 400]}]},
  {"name": "Truck", "transform": {"position": [0, 1.2, 0]}, "components": [
    {"type": "RigidBody", "mass": 1000},
    {"type": "BoxCollider", "size": [2, 1, 4]},
    {"type": "DrivingComponent", "playerAtStart": true}]}]})"));
        run.seconds(1);  // settle on the suspension
    }
    DrivingComponent& truck() { return *run.component<DrivingComponent>("Truck"); }

    // Drives the plan to its end; the waypoints in the order they were reached.
    std::vector<std::size_t> drive(sc::DrivePlan plan, double maxSeconds) {
        sc::fitToVehicle(plan, truck());
        sc::SteeringController ctl(std::move(plan));
        std::vector<std::size_t> reached;
        // maxSeconds is counted at 60 frames to the second, so a limit of 60 allows 3600 frames.
        for (int frame = 0; frame < maxSeconds * 60 && !ctl.done(); ++frame) {
            const std::size_t before = ctl.waypoint();
            sc::applyCommand(run.input(), truck(), ctl.update(sc::poseOf(truck())));
            // A change of waypoint means the old one was reached. With three points only 0 and 1
            // are recorded: arriving at the last shows as done(), not as a new number.
            if (ctl.waypoint() != before) reached.push_back(before);
            run.frames(1);
        }
        EXPECT_TRUE(ctl.done()) << "not done in " << maxSeconds << " s";
        sc::releaseControls(run.input(), truck());
        return reached;
    }
    Vector2 at() { return sc::poseOf(truck()).position; }

    sc::testing::TestRun run;
};

TEST_F(SteeringTest, ReachesThreeWaypointsAndStopsAtTheLast) {
    const std::vector<Vector2> points{{0, 20}, {15, 35}, {30, 20}};
    auto reached = drive({points, 20, 2.5f}, 60);
    EXPECT_EQ(reached, (std::vector<std::size_t>{0, 1}));
    EXPECT_LT(Vector2::distance(at(), points.back()), 2.5f);
    EXPECT_LT(truck().speed(), 0.5f);
    // Stopped means stays stopped with the controls released.
    run.seconds(2);
    EXPECT_LT(Vector2::distance(at(), points.back()), 2.5f);
}

TEST_F(SteeringTest, ReversesToAPointBehindAndToTheSide) {
    const Vector2 target{6, -18};
    drive({{target}, 8, 2.0f, /*reverse=*/true}, 60);
    EXPECT_LT(Vector2::distance(at(), target), 2.0f);
    EXPECT_LT(truck().speed(), 0.5f);
    // In this ground-plane vector y is the world's z, so a value above 0.5 keeps the truck within
    // 60 degrees of its starting direction.
    EXPECT_GT(sc::poseOf(truck()).forward.y, 0.5f) << "backed in, still facing roughly +z";
}

TEST_F(SteeringTest, WithoutStopItIsDoneOnReachingTheLastPointStillMoving) {
    drive({{{0, 15}}, 20, 2.5f, false, /*stop=*/false}, 30);
    // No frames run after drive() returns, so this is the speed on arrival.
    EXPECT_GT(truck().speed(), 5.0f);
}

}  // namespace
