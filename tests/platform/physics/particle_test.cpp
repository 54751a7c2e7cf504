// Particles hitting colliders, and what each side hears.
#include <gtest/gtest.h>

#include "physics_test_scene.h"
#include "platform/physics/particle_system.h"

namespace sc::testing {
namespace {

// A hose at the origin sprays +z: through a trigger, at a wall 5 m away. The hose has a
// collider of its own around the nozzle, which its particles pass.
constexpr const char* kSpray = R"({"objects": [
    {"name": "Hose", "components": [
        {"type": "ParticleSystem", "burstCount": 20, "rateOverTime": 0, "startSpeed": 10,
         "spreadAngle": 5, "gravityModifier": 0, "loop": false, "duration": 1, "startLifetime": 3},
        {"type": "BoxCollider"}, {"type": "ContactProbe"}]},
    {"name": "Mist", "transform": {"position": [0, 0, 2.5]}, "components": [
        {"type": "BoxCollider", "size": [4, 4, 1], "isTrigger": true}, {"type": "ContactProbe"}]},
    {"name": "Wall", "transform": {"position": [0, 0, 5]}, "components": [
        {"type": "BoxCollider", "size": [4, 4, 1]}, {"type": "ContactProbe"}]}]})";

TEST(Particles, EachHitIsHeardOnceOnBothSides) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(kSpray));
    run.frames(1);
    auto* hose = run.component<ParticleSystem>("Hose");
    EXPECT_EQ(hose->particleCount(), 20);
    run.seconds(1);
    EXPECT_EQ(hose->hitCount(), 20);
    EXPECT_EQ(hose->particleCount(), 0) << "a hit kills the particle";
    EXPECT_EQ(countHeard("Hose", "particle"), 20);
    EXPECT_EQ(countHeard("Wall", "particle"), 20);
    EXPECT_EQ(heard("Hose", "Wall").size(), 20u);
    EXPECT_EQ(heard("Wall", "Hose").size(), 20u);
    EXPECT_EQ(countHeard("Mist", "particle"), 0) << "triggers do not stop particles";
}

TEST(Particles, RateLifetimeAndStop) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Hose", "components": [
        {"type": "ParticleSystem", "rateOverTime": 50, "startLifetime": 0.5, "spreadAngle": 0,
         "playOnAwake": false}]}]})"));
    auto* hose = run.component<ParticleSystem>("Hose");
    run.seconds(0.5);
    EXPECT_EQ(hose->particleCount(), 0) << "not played";
    hose->play();
    run.seconds(1);
    // 50 per second living 0.5 s: 25 alive.
    EXPECT_NEAR(hose->particleCount(), 25, 1);
    for (const ParticleSystem::Particle& p : hose->particles())
        EXPECT_LT(p.position.y, 0.0f) << "gravity pulls them down";
    hose->stop();
    run.seconds(0.6);
    EXPECT_EQ(hose->particleCount(), 0);
    hose->emit(7);
    EXPECT_EQ(hose->particleCount(), 7);
}

}  // namespace
}  // namespace sc::testing
