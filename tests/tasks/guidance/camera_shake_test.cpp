// The camera wobble: bounded by the two radii around the start, never in z, radii read live.
#include "tasks/camera_shake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "game_test_run.h"

namespace sitecrew {
namespace {

// The camera starts away from the origin, so a wobble around zero instead of around the start
// would break the bounds below.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "transform": {"position": [2, 5, -7]}, "components": [{"type": "CameraShake"}]}
]})";

TEST(CameraShake, WithDefaultsItWobblesWithinThreeAndAHalfUnitsAndNeverInZ) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kScene));
    const sc::Vector3 start{2, 5, -7};
    sc::Transform& camera = run.find("Camera")->transform();
    float widest = 0;
    // 3600 frames at the default step make one simulated minute, which gives the wobble time to
    // roam towards its limits.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        run.frames(1);
        const sc::Vector3 p = camera.position();
        ASSERT_LE(std::abs(p.x - start.x), 3.5f) << "frame " << frame;
        ASSERT_LE(std::abs(p.y - start.y), 3.5f) << "frame " << frame;
        ASSERT_EQ(p.z, start.z) << "frame " << frame;
        widest = std::max({widest, std::abs(p.x - start.x), std::abs(p.y - start.y)});
    }
    // The checks in the loop are upper bounds, which a camera that stands still would also pass;
    // this one requires movement.
    EXPECT_GT(widest, 0.5f) << "it does wobble";
    EXPECT_EQ(run.component<CameraShake>("Camera")->initPos, start);
}

TEST(CameraShake, RadiiChangedAtRunTimeTakeEffectAtOnce) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kScene));
    run.seconds(1);
    auto* shake = run.component<CameraShake>("Camera");
    // With both radii at zero the offset vanishes, so one frame brings the camera back exactly to
    // its start. That also shows that offsets are taken from the start and do not add up over the
    // second already run.
    shake->bigRadius = 0;
    shake->smallRadius = 0;
    run.frames(1);
    EXPECT_EQ(run.find("Camera")->transform().position(), (sc::Vector3{2, 5, -7}));
}

TEST(Noise, StartsFromAUnitSeedAndStepsDiagonallyBySpeedTimesFrameTime) {
    // A fixed generator seed makes the drawn values the same on each run.
    std::mt19937 random(7);
    Noise noise(2, random);
    EXPECT_EQ(noise.speed, 2);
    EXPECT_GE(noise.seed.x, 0);
    EXPECT_LE(noise.seed.x, 1);
    EXPECT_GE(noise.seed.y, 0);
    EXPECT_LE(noise.seed.y, 1);
    EXPECT_NE(noise.seed.x, noise.seed.y) << "two independent values";
    const sc::Vector2 before = noise.seed;
    const float value = noise.Update(0.25f);
    // Speed 2 times 0.25 s is a step of 0.5, added to both coordinates alike, so the gap between
    // them stays as drawn.
    EXPECT_FLOAT_EQ(noise.seed.x, before.x + 0.5f);
    EXPECT_FLOAT_EQ(noise.seed.y, before.y + 0.5f);
    EXPECT_GE(value, -1.2f);
    EXPECT_LE(value, 1.2f);
}

}  // namespace
}  // namespace sitecrew
