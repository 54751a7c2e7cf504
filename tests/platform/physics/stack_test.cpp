// Stacks and piles at rest: what the game is made of (crates, walls, pallets of bricks on a
// fork) lands, falls asleep within a few seconds and then stays where it settled; a load let
// go by a carrier falls without gaining height; friction holds on a slope by the material, and
// bounce gives back what the material says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "physics_test_scene.h"

namespace sc::testing {
namespace {

using nlohmann::json;

json vec(Vector3 v) {
    return json::array({v.x, v.y, v.z});
}

json ground() {
    return {{"name", "Ground"},
            {"components", json::array({{{"type", "GroundCollider"}, {"size", {100, 100}}}})}};
}

json box(const std::string& name, Vector3 at, Vector3 size, float mass) {
    return {{"name", name},
            {"transform", {{"position", vec(at)}}},
            {"components", json::array({{{"type", "RigidBody"}, {"mass", mass}},
                                        {{"type", "BoxCollider"}, {"size", vec(size)}}})}};
}

// Each stack as authored: boxes a centimetre apart, so that they land on each other at once.
constexpr float kGap = 0.01f;

void column(json& objects) {
    for (int i = 0; i < 10; ++i)
        objects.push_back(box("Box " + std::to_string(i), {0, 0.5f + i * (1 + kGap) + kGap, 0},
                              Vector3::one(), 10));
}

void wall(json& objects) {
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 10; ++r)
            objects.push_back(box("Box " + std::to_string(c) + "." + std::to_string(r),
                                  {(c - 9.5f) * 1.02f, 0.5f + r * (1 + kGap) + kGap, 0},
                                  Vector3::one(), 10));
}

// Five rows of crates, each on the two below.
void pyramid(json& objects) {
    const Vector3 crate(0.8f, 0.8f, 0.8f);
    int n = 0;
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 5 - row; ++i)
            objects.push_back(box(
                "Crate " + std::to_string(n++),
                {(i - (4 - row) * 0.5f) * 0.82f, 0.4f + row * (0.8f + kGap) + kGap, 0}, crate, 20));
}

// The forklift's fork (kinematic, raised 1 m) under a pallet with twelve bricks in two layers.
void palletOnFork(json& objects) {
    objects.push_back(
        {{"name", "Fork"},
         {"transform", {{"position", {0, 1, 0}}}},
         {"components", json::array({{{"type", "RigidBody"}, {"isKinematic", true}},
                                     {{"type", "BoxCollider"}, {"size", {1.0, 0.1, 1.2}}}})}});
    objects.push_back(box("Pallet", {0, 1.05f + 0.075f + kGap, 0}, {1.0f, 0.15f, 1.2f}, 25));
    const Vector3 brick(0.3f, 0.2f, 0.4f);
    int n = 0;
    for (int layer = 0; layer < 2; ++layer)
        for (int x = 0; x < 3; ++x)
            for (int z = 0; z < 2; ++z)
                objects.push_back(box("Brick " + std::to_string(n++),
                                      {(x - 1) * 0.31f, 1.2f + 0.1f + layer * (0.2f + kGap) + kGap,
                                       (z - 0.5f) * 0.41f},
                                      brick, 4));
}

struct StackCase {
    const char* name;
    std::function<void(json&)> build;
    int bodies;  // dynamic ones
};

class Stacks : public ::testing::TestWithParam<StackCase> {};

// All asleep within 3 s of landing (they land in the first steps), then 60 s without any box
// moving more than 2 cm from where it settled.
TEST_P(Stacks, SleepSoonAfterLandingAndStandAMinute) {
    PhysicsRun run;
    json objects = json::array({ground()});
    GetParam().build(objects);
    ASSERT_TRUE(run.loadScene(json{{"objects", objects}}.dump()));
    std::vector<RigidBody*> bodies;
    for (RigidBody* rb : run.engine().findObjectsOfType<RigidBody>())
        if (!rb->isKinematic) bodies.push_back(rb);
    ASSERT_EQ(static_cast<int>(bodies.size()), GetParam().bodies);
    auto allAsleep = [&] {
        return std::all_of(bodies.begin(), bodies.end(), [](auto* b) { return b->isSleeping(); });
    };
    int steps = 0;
    while (!allAsleep() && steps < 150) {
        run.frames(1);
        ++steps;
    }
    EXPECT_TRUE(allAsleep()) << "still awake after 3 s";
    std::vector<Vector3> settled;
    for (RigidBody* rb : bodies)
        settled.push_back(rb->transform().position());
    float worst = 0;
    for (int i = 0; i < 60 * 50; ++i) {
        run.frames(1);
        if (i % 50 != 49) continue;
        for (std::size_t k = 0; k < bodies.size(); ++k)
            worst = std::max(worst, (bodies[k]->transform().position() - settled[k]).magnitude());
    }
    EXPECT_LE(worst, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Stacks,
                         ::testing::Values(StackCase{"ColumnOfTen", column, 10},
                                           StackCase{"WallOfTwentyByTen", wall, 200},
                                           StackCase{"PyramidOfFifteen", pyramid, 15},
                                           StackCase{"PalletOfTwelveBricksOnAFork", palletOnFork,
                                                     13}),
                         [](const auto& info) { return std::string(info.param.name); });

// Boxes that settle in a trigger enter it once and then stay in it, asleep or woken by their
// neighbours; a static collider the trigger overlaps from the start is never an event.
TEST(Stacks, RestingBoxesInATriggerEnterOnceAndNeverLeave) {
    PhysicsRun run;
    json objects = json::array({ground()});
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            objects.push_back(box("Box " + std::to_string(c) + "." + std::to_string(r),
                                  {c * 1.02f, 0.5f + r * (1 + kGap) + kGap, 0}, Vector3::one(),
                                  10));
    objects.push_back(
        {{"name", "Kerb"},
         {"transform", {{"position", {1.5, 0.1, 2}}}},
         {"components", json::array({{{"type", "BoxCollider"}, {"size", {6, 0.2, 1}}}})}});
    objects.push_back(
        {{"name", "Zone"},
         {"transform", {{"position", {1.5, 1.5, 0.5}}}},
         {"components",
          json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {6, 4, 4}}},
                       {{"type", "ContactProbe"}}})}});
    ASSERT_TRUE(run.loadScene(json{{"objects", objects}}.dump()));
    run.seconds(5);
    // A poke at one corner box wakes its neighbours; none of them leaves the zone.
    run.component<RigidBody>("Box 0.2")->wakeUp();
    run.seconds(55);
    EXPECT_EQ(countHeard("Zone", "trigger enter"), 12);
    EXPECT_EQ(countHeard("Zone", "trigger exit"), 0);
    EXPECT_TRUE(heard("Zone", "Kerb").empty());
}

struct LetGoCase {
    const char* name;
    // What the carrier does to let go, once the load rests on or in it.
    std::function<void(PhysicsRun&)> letGo;
};

class LetGo : public ::testing::TestWithParam<LetGoCase> {};

// A load in a kinematic bucket (a floor and two jaws that just touch it) is let go; it falls
// to the ground and rests there, never above where it was let go.
TEST_P(LetGo, TheLoadFallsAndRestsWithoutGainingHeight) {
    PhysicsRun run;
    auto part = [](const char* name, Vector3 at, Vector3 size) {
        return json{{"name", name},
                    {"transform", {{"position", vec(at)}}},
                    {"components", json::array({{{"type", "BoxCollider"}, {"size", vec(size)}}})}};
    };
    json carrier = {
        {"name", "Bucket"},
        {"transform", {{"position", {0, 2, 0}}}},
        {"components", json::array({{{"type", "RigidBody"}, {"isKinematic", true}}})},
        {"children", json::array({part("Floor", {0, -0.05f, 0}, {1.6f, 0.1f, 1.2f}),
                                  part("Jaw L", {-0.55f, 0.4f, 0}, {0.1f, 0.8f, 1.2f}),
                                  part("Jaw R", {0.55f, 0.4f, 0}, {0.1f, 0.8f, 1.2f})})}};
    ASSERT_TRUE(run.loadScene(json{
        {"objects",
         json::array({ground(), carrier, box("Load", {0, 2.36f, 0}, {0.99f, 0.7f, 0.8f}, 300)})}}
                                  .dump()));
    run.seconds(2);
    Transform& load = run.transform("Load");
    const float before = load.position().y;
    ASSERT_NEAR(before, 2.35f, 0.02f);  // resting on the floor
    GetParam().letGo(run);
    float highest = before;
    for (int i = 0; i < 4 * 50; ++i) {
        run.frames(1);
        highest = std::max(highest, load.position().y);
    }
    EXPECT_LE(highest, before + 0.005f);
    EXPECT_NEAR(load.position().y, 0.35f, 0.02f);
    EXPECT_TRUE(run.component<RigidBody>("Load")->isSleeping());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LetGo,
    ::testing::Values(
        // The bucket drops away from under the load at 5 m/s, then stops below it.
        LetGoCase{"CarrierDropsAway",
                  [](PhysicsRun& run) {
                      for (int i = 0; i < 10; ++i) {
                          Transform& t = run.transform("Bucket");
                          t.setPosition(t.position() + Vector3(0, -0.1f, 0));
                          run.frames(1);
                      }
                      run.transform("Bucket").setPosition({0, 2, 3});
                  }},
        // The jaws snap shut 3 cm into the load's sides, then the floor swings away: the
        // squeeze must not throw the load upwards.
        LetGoCase{"JawsSqueezeThenFloorGoes",
                  [](PhysicsRun& run) {
                      run.transform("Bucket/Jaw L").setLocalPosition({-0.52f, 0.4f, 0});
                      run.transform("Bucket/Jaw R").setLocalPosition({0.52f, 0.4f, 0});
                      run.frames(1);
                      run.transform("Bucket/Floor").setLocalPosition({0, -0.05f, 3});
                      run.frames(3);
                      run.transform("Bucket/Jaw L").setLocalPosition({-0.8f, 0.4f, 0});
                      run.transform("Bucket/Jaw R").setLocalPosition({0.8f, 0.4f, 0});
                  }},
        // Held the game's way (kinematic, a child of the bucket) and dropped back into the
        // world deep inside the floor, as a claw lets go.
        LetGoCase{"HeldLoadReleasedInsideTheFloor",
                  [](PhysicsRun& run) {
                      auto* rb = run.component<RigidBody>("Load");
                      rb->isKinematic = true;
                      run.transform("Load").setParent(&run.transform("Bucket"));
                      run.transform("Load").setLocalPosition({0, 0.3f, 0});  // 5 cm in
                      run.frames(2);
                      run.transform("Load").setParent(nullptr);
                      rb->isKinematic = false;
                      run.frames(1);
                      run.transform("Bucket").setPosition({0, 2, 3});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

struct RampCase {
    float staticFriction, dynamicFriction;
    bool pushed;  // set sliding down at 2 m/s at the start
    bool slides;
};

// A ramp and a box of one material, turned 20 degrees: friction 0.1 lets the box slide, 0.9
// holds it where it was put; static friction holds a box at rest that the weaker dynamic
// friction cannot stop once it slides.
TEST(Surfaces, FrictionDecidesWhetherABoxSlidesDownATwentyDegreeRamp) {
    const RampCase cases[] = {
        {0.1f, 0.1f, false, true},
        {0.9f, 0.9f, false, false},
        {0.5f, 0.1f, false, false},
        {0.5f, 0.1f, true, true},
    };
    for (const RampCase& c : cases) {
        SCOPED_TRACE("friction " + std::to_string(c.staticFriction) + " / " +
                     std::to_string(c.dynamicFriction) + (c.pushed ? ", pushed" : ""));
        PhysicsRun run;
        const json material = {{"staticFriction", c.staticFriction},
                               {"dynamicFriction", c.dynamicFriction}};
        const Quaternion tilt = Quaternion::euler(-20, 0, 0);
        // The box rests on the ramp's top face.
        json objects = json::array(
            {{{"name", "Ramp"},
              {"transform", {{"rotation", {-20, 0, 0}}}},
              {"components",
               json::array(
                   {{{"type", "BoxCollider"}, {"size", {4, 1, 12}}, {"material", material}}})}},
             {{"name", "Box"},
              {"transform", {{"position", vec(tilt * Vector3::up())}, {"rotation", {-20, 0, 0}}}},
              {"components", json::array({{{"type", "RigidBody"}, {"mass", 10}},
                                          {{"type", "BoxCollider"}, {"material", material}}})}}});
        ASSERT_TRUE(run.loadScene(json{{"objects", objects}}.dump()));
        const Vector3 along = tilt * Vector3(0, 0, 1);
        const Vector3 downhill = along.y < 0 ? along : along * -1.0f;
        if (c.pushed) run.component<RigidBody>("Box")->setVelocity(downhill * 2);
        const Vector3 start = run.transform("Box").position();
        run.seconds(2);
        const float moved = (run.transform("Box").position() - start).magnitude();
        if (c.slides)
            EXPECT_GT(moved, 1.0f);
        else
            EXPECT_LT(moved, 0.01f);
    }
}

// A ball dropped 2 m: bounciness 0.8 (ball and ground) sends it back up past 1 m; with 0 it
// stays down.
TEST(Surfaces, ABouncyBallRisesAgainAndADeadOneDoesNot) {
    for (float bounce : {0.8f, 0.0f}) {
        SCOPED_TRACE("bounciness " + std::to_string(bounce));
        PhysicsRun run;
        const json material = {{"bounciness", bounce}};
        json objects = json::array(
            {{{"name", "Ground"},
              {"components",
               json::array(
                   {{{"type", "GroundCollider"}, {"size", {20, 20}}, {"material", material}}})}},
             {{"name", "Ball"},
              {"transform", {{"position", {0, 2.5, 0}}}},
              {"components",
               json::array({{{"type", "RigidBody"}},
                            {{"type", "SphereCollider"}, {"material", material}}})}}});
        ASSERT_TRUE(run.loadScene(json{{"objects", objects}}.dump()));
        Transform& ball = run.transform("Ball");
        // Down to the ground first.
        int steps = 0;
        while (ball.position().y > 0.55f && steps++ < 100)
            run.frames(1);
        float highest = 0;
        for (int i = 0; i < 100; ++i) {
            run.frames(1);
            highest = std::max(highest, ball.position().y);
        }
        if (bounce > 0)
            EXPECT_GT(highest, 1.5f);  // 0.5 m radius + over a metre of rise
        else
            EXPECT_LT(highest, 0.52f);
    }
}

}  // namespace
}  // namespace sc::testing
