// The guidance arrow: turns on the ground plane only, closing a frame-time share of the angle
// each frame; keeps still without a target.
#include "tasks/arrow_look_at.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game_test_run.h"
#include "platform/data/type_registry.h"
#include "platform/math/mathf.h"

namespace sitecrew {
namespace {

// Degrees between the arrow's forward and north (+z) on the ground plane.
float angleFromNorth(const sc::Transform& t) {
    const sc::Vector3 f = t.forward();
    return std::atan2(std::abs(f.x), f.z) * 180.0f / 3.14159265f;
}

constexpr const char* kScene = R"({"objects": [
  {"name": "Arrow", "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0]},
   "components": [{"type": "ArrowLookAt"}]},
  {"name": "North", "transform": {"position": [0, 8, 20]}},
  {"name": "Above", "transform": {"position": [0, 9, 0]}}
]})";

TEST(ArrowLookAt, WithoutATargetItKeepsItsOrientation) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kScene));
    const sc::Quaternion before = run.find("Arrow")->transform().rotation();
    run.seconds(2);
    EXPECT_TRUE(sc::approximately(run.find("Arrow")->transform().rotation(), before));
}

TEST(ArrowLookAt, TurnsTowardAHigherTargetExponentiallyAndNeverTilts) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kScene));
    sc::SceneObject* arrow = run.find("Arrow");
    // Set through the scene operation, as event lists do.
    ASSERT_TRUE(sc::TypeRegistry::instance().call(*arrow, "ArrowLookAt", "SetTarget",
                                                  sc::EventArg(run.find("North")->handle())));
    float previous = angleFromNorth(arrow->transform());
    for (int frame = 0; frame < 60; ++frame) {
        run.frames(1);
        const float now = angleFromNorth(arrow->transform());
        ASSERT_LT(now, previous) << "frame " << frame;
        ASSERT_NEAR(arrow->transform().forward().y, 0, 1e-4f) << "frame " << frame;
        previous = now;
    }
    // 90 degrees x (1 - 1/60)^60: about a third is left after one second.
    EXPECT_NEAR(previous, 90 * std::pow(1 - 1 / 60.0f, 60.0f), 0.5f);
    run.seconds(10);
    EXPECT_LT(angleFromNorth(arrow->transform()), 0.1f);
}

TEST(ArrowLookAt, ATargetStraightAboveGivesNoDirectionAndTheArrowKeepsStill) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kScene));
    sc::Transform& arrow = run.find("Arrow")->transform();
    const sc::Quaternion before = arrow.rotation();
    run.component<ArrowLookAt>("Arrow")->SetTarget(run.find("Above")->transform().handle());
    run.seconds(1);
    EXPECT_TRUE(sc::approximately(arrow.rotation(), before));
}

TEST(ArrowLookAt, AGoneTargetStopsTheTurning) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kScene));
    run.component<ArrowLookAt>("Arrow")->SetTarget(run.find("North")->transform().handle());
    run.seconds(0.5);
    ASSERT_TRUE(
        sc::TypeRegistry::instance().call(*run.find("North"), "SceneObject", "destroy", {}));
    run.frames(1);
    const sc::Quaternion held = run.find("Arrow")->transform().rotation();
    run.seconds(1);
    EXPECT_TRUE(sc::approximately(run.find("Arrow")->transform().rotation(), held));
}

}  // namespace
}  // namespace sitecrew
