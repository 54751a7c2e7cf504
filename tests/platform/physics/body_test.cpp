// Rigid bodies: what moves them, and transforms that follow.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_scene.h"
#include "platform/physics/bullet_math.h"

namespace sc::testing {
namespace {

TEST(Bodies, DynamicBodyFallsAndItsTransformFollows) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Crate", "transform": {"position": [0, 10, 0]},
         "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]}]})"));
    // Half a second is 25 steps of 0.02 s, the n and dt of the closed form below; a different step
    // length would break both expectations.
    run.seconds(0.5);
    // Bullet integrates velocity first: after n steps y = y0 - g dt^2 n (n + 1) / 2.
    const float n = 25, dt = 0.02f;
    // With the numbers in, the drop is 9.81 * 0.0004 * 325 = 1.275 m, so y is about 8.725. The
    // continuous g t^2 / 2 would give 8.774, which is far outside the tolerance, so the order of
    // integration matters here.
    EXPECT_NEAR(run.transform("Crate").position().y, 10 - 9.81f * dt * dt * n * (n + 1) / 2, 1e-3f);
    // Speed grows by g dt each step whichever is integrated first, so this is plain g t, about
    // -4.905. It also holds only if a body without a drag field is not slowed.
    EXPECT_NEAR(run.component<RigidBody>("Crate")->velocity().y, -9.81f * 0.5f, 1e-3f);
}

// One row per field setting. The name becomes the suffix of the test's name, so it must be unique
// and made of letters and digits.
struct FallCase {
    const char* name;
    // Pasted into the scene text right after a comma, so it must be at least one complete "key":
    // value pair and must not end in a comma.
    const char* body;  // RigidBody fields
    bool falls;
};

class WhatFalls : public ::testing::TestWithParam<FallCase> {};

TEST_P(WhatFalls, ByTheBodysFields) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(std::string(R"({"objects": [{"name": "Crate",
        "transform": {"position": [0, 10, 0]},
        "components": [{"type": "RigidBody", )") +
                              GetParam().body + R"(}, {"type": "BoxCollider"}]}]})"));
    run.seconds(0.5);
    // A free fall of this length ends near 8.72, well under the 9.0 limit; a body that is held
    // must still be at its starting height to within float rounding.
    const float y = run.transform("Crate").position().y;
    if (GetParam().falls)
        EXPECT_LT(y, 9.0f);
    else
        EXPECT_FLOAT_EQ(y, 10.0f);
}

// RotationFrozen is the counterpart of HeightFrozen: a constraint that leaves the y position free
// must not stop the fall.
INSTANTIATE_TEST_SUITE_P(
    Physics, WhatFalls,
    ::testing::Values(FallCase{"Plain", R"("mass": 2)", true},
                      FallCase{"RotationFrozen", R"("constraints": "FreezeRotation")", true},
                      FallCase{"HeightFrozen", R"("constraints": "FreezePositionY")", false},
                      FallCase{"AllFrozen", R"("constraints": "FreezeAll")", false},
                      FallCase{"NoGravity", R"("useGravity": false)", false},
                      FallCase{"Kinematic", R"("isKinematic": true)", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields are watched, not compared every step: a write in flight still reaches the body at
// the next step, and so does writing the old value back.
TEST(Bodies, FieldsWrittenInFlightTakeEffectAtTheNextStep) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Crate",
        "transform": {"position": [0, 50, 0]},
        "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]}]})"));
    auto& body = *run.component<RigidBody>("Crate");
    auto height = [&] { return run.transform("Crate").position().y; };
    run.frames(10);
    // Written while the crate is already falling, so the change has to stop a moving body, not
    // just keep a resting one in place.
    body.isKinematic = true;
    run.frames(1);
    // Read after the step that takes up the change, so the height no longer depends on whether
    // that step still moved the crate.
    const float held = height();
    run.frames(10);
    EXPECT_FLOAT_EQ(height(), held);
    body.isKinematic = false;
    // Both fields change before the same step: the body turns dynamic again but with its height
    // frozen, so there is no step in which it could drop.
    body.constraints = RigidBodyConstraints::FreezePositionY;
    run.frames(10);
    EXPECT_FLOAT_EQ(height(), held);
    body.constraints = RigidBodyConstraints::None;
    run.frames(10);
    // Ten steps from rest drop it 9.81 * 0.0004 * 55 = 0.216 m, so a margin of 0.1 shows a real
    // fall and not jitter.
    EXPECT_LT(height(), held - 0.1f);
}

TEST(Bodies, DragSlowsByOneOverOnePlusDragTimesStepEachStep) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Puck",
        "components": [{"type": "RigidBody", "useGravity": false, "drag": 1}, {"type": "SphereCollider"}]}]})"));
    // Set before any step has run, so all 50 steps of the second slow it.
    run.component<RigidBody>("Puck")->setVelocity({10, 0, 0});
    run.seconds(1);
    // This comes to about 3.715. A true exponential decay would give 3.679 and a factor of 1 -
    // drag * dt would give 3.642; the tolerance of 0.01 tells the three apart.
    EXPECT_NEAR(run.component<RigidBody>("Puck")->velocity().x, 10 / std::pow(1.02f, 50.0f), 0.01f);
}

TEST(Bodies, KinematicChildFollowsItsMovingParent) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Crane", "children": [
            {"name": "Hook", "transform": {"position": [0, 0, 2]},
             "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}]}]}]})"));
    // Gives the hook a first step at its old pose, so that the next one sees a move from there and
    // can derive a velocity from it.
    run.frames(1);
    run.transform("Crane").setPosition({10, 0, 0});
    run.transform("Crane").setEulerAngles({0, 90, 0});
    run.frames(1);
    // The hook's world spot: the parent turned +z onto +x.
    const Vector3 expected(12, 0, 0);
    const btRigidBody* body = run.component<RigidBody>("Crane/Hook")->bullet();
    ASSERT_TRUE(body);
    // The pose is checked on the Bullet body itself and then again with a ray, because a body
    // could be moved while queries still find it at the old spot.
    EXPECT_TRUE(approximately(detail::fromBt(body->getWorldTransform().getOrigin()), expected));
    auto hit = run.world().raycast({12, 5, 0}, Vector3::down(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), run.find("Crane/Hook"));
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    // It moved 2 + 10 sideways in one step and reports that as its velocity.
    EXPECT_GT(run.component<RigidBody>("Crane/Hook")->velocity().magnitude(), 100.0f);
}

TEST(Bodies, AKinematicBodyLetGoStartsAtRestNotWithTheSpeedOfItsLastMove) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Hook", "components": [{"type": "RigidBody", "isKinematic": true},
                                        {"type": "BoxCollider"}]}]})"));
    run.frames(1);
    run.transform("Hook").setPosition({0, 30, 0});  // carried up 30 m in one step
    run.frames(1);
    // Makes sure there is a speed to lose: 30 m in 0.02 s is 1500 m/s. Without it the checks after
    // the release would prove nothing.
    ASSERT_GT(run.component<RigidBody>("Hook")->velocity().magnitude(), 100.0f);
    run.component<RigidBody>("Hook")->isKinematic = false;
    run.seconds(0.5);
    // It falls from rest: down, and by what gravity alone gives.
    EXPECT_LT(run.transform("Hook").position().y, 30.0f);
    // From rest it drops about 1.28 m to 28.7, between the two limits. Had it kept the speed of
    // its move, it would be hundreds of metres up.
    EXPECT_GT(run.transform("Hook").position().y, 28.0f);
}

TEST(Bodies, DisabledBodyLeavesItsCollidersStaticUntilEnabledAgain) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Crate",
        "transform": {"position": [0, 10, 0]},
        "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]}]})"));
    // Lets the crate pick up speed first, so that an unchanged height afterwards means the fall
    // was stopped.
    run.frames(5);
    auto* body = run.component<RigidBody>("Crate");
    auto* box = run.component<BoxCollider>("Crate");
    body->setEnabled(false);
    // No step runs between disabling and this reading, so it is the height at which the body left
    // the simulation.
    const float y = run.transform("Crate").position().y;
    run.frames(5);
    EXPECT_FLOAT_EQ(run.transform("Crate").position().y, y);
    EXPECT_FALSE(box->attachedBody());
    body->setEnabled(true);
    run.frames(5);
    EXPECT_LT(run.transform("Crate").position().y, y);
    // The collider must go back to the same component it had before, not merely to some body.
    EXPECT_EQ(box->attachedBody().get(), body);
}

// Changes made by code to a site at rest: each reaches the physics at the next step, seen by a
// ray straight down onto the spot where the change should show.
struct RestingChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
    // scene only through the run they are given.
    void (*change)(PhysicsRun&);
    // The ray goes 10 m straight down from here, so the point must lie above the shape even after
    // it has grown.
    Vector3 rayFrom;
    // One bit per layer. The layer case clears bit 3, so the ray passes through the crate once it
    // is on layer 3 and meets the ground at height 0.
    std::uint32_t layerMask;
    const char* hit;  // the object the ray should meet
    float hitY;       // and the height it meets it at (at least this high for a grown shape)
    bool atLeast = false;
};

class ChangeOnARestingSite : public ::testing::TestWithParam<RestingChange> {};

TEST_P(ChangeOnARestingSite, TakesEffectAtTheNextStep) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Ground", "components": [{"type": "GroundCollider", "size": [60, 60]}]},
        {"name": "Crate", "transform": {"position": [0, 0.5, 0]},
         "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}],
         "children": [{"name": "Blade", "transform": {"position": [0, 0, 2]},
                       "components": [{"type": "BoxCollider", "size": [1, 0.5, 1]}]}]},
        {"name": "Rig", "transform": {"position": [-10, 0, 0]}, "children": [
            {"name": "Post", "transform": {"position": [0, 1, 0]},
             "components": [{"type": "BoxCollider", "size": [1, 2, 1]}]}]}]})"));
    run.seconds(4);
    // The precondition of the crate cases: a sleeping body is left out of the simulation, so a
    // change could go unnoticed if nothing passed it on.
    ASSERT_TRUE(run.component<RigidBody>("Crate")->isSleeping());
    const RestingChange& c = GetParam();
    c.change(run);
    // Exactly one step; more would hide a change that arrives late.
    run.frames(1);
    auto hit = run.world().raycast(c.rayFrom, Vector3::down(), 10, c.layerMask);
    ASSERT_TRUE(hit);
    // Compares the collider's own object, so a hit on a child part must report the child and not
    // the object that carries the body.
    EXPECT_EQ(&hit->collider->object(), run.find(c.hit));
    if (c.atLeast)
        EXPECT_GT(hit->point.y, c.hitY);
    else
        EXPECT_NEAR(hit->point.y, c.hitY, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ChangeOnARestingSite,
    ::testing::Values(RestingChange{"SleepingBodyTeleported",
                                    [](PhysicsRun& r) {
                                        // The crate's old place spans x from -0.5 to 0.5, so a ray
                                        // at x = 5 can meet it only if the body was really moved.
                                        r.transform("Crate").setPosition({5, 0.5f, 0});
                                    },
                                    {5, 5, 0},
                                    kAllLayers,
                                    "Crate",
                                    1},
                      RestingChange{"SleepingBodysColliderGrown",
                                    [](PhysicsRun& r) {
                                        // The top goes from 1 to 0.5 + 4 / 2 = 2.5, while the
                                        // lower half now reaches into the ground, so the height is
                                        // only checked to be above 2.
                                        r.component<BoxCollider>("Crate")->size = {1, 4, 1};
                                    },
                                    {0, 5, 0},
                                    kAllLayers,
                                    "Crate",
                                    2,
                                    true},
                      RestingChange{"SleepingBodysColliderGrownInPlace",
                                    [](PhysicsRun& r) {
                                        // The same growth written through edit() to one member
                                        // instead of assigning the whole size; both ways of
                                        // writing must be noticed.
                                        r.component<BoxCollider>("Crate")->size.edit().y = 4;
                                    },
                                    {0, 5, 0},
                                    kAllLayers,
                                    "Crate",
                                    2,
                                    true},
                      RestingChange{"SleepingBodysPartMovedOnIt",
                                    [](PhysicsRun& r) {
                                        // Only the child moves, not the crate with the body. The
                                        // blade's centre stays at y = 0.5 and its top at 0.5 +
                                        // 0.25 = 0.75.
                                        r.transform("Crate/Blade").setLocalPosition({0, 0, -2});
                                    },
                                    {0, 5, -2},
                                    kAllLayers,
                                    "Crate/Blade",
                                    0.75f},
                      RestingChange{"SleepingBodysLayerChanged",
                                    [](PhysicsRun& r) { r.find("Crate")->setLayer(3); },
                                    {0, 5, 0},
                                    ~(1u << 3),
                                    "Ground",
                                    0},
                      RestingChange{"StaticColliderCarriedByItsParent",
                                    [](PhysicsRun& r) {
                                        // The post has no body above it and its own local position
                                        // is untouched; only the parent's move carries it to x =
                                        // -20.
                                        r.transform("Rig").setPosition({-20, 0, 0});
                                    },
                                    {-20, 5, 0},
                                    kAllLayers,
                                    "Rig/Post",
                                    2},
                      RestingChange{"StaticColliderMovedAndBack",
                                    [](PhysicsRun& r) {
                                        r.transform("Rig").setPosition({-20, 0, 0});
                                        // Both moves happen before the next step and cancel out.
                                        // The post must be found where it began, not at the place
                                        // in between.
                                        r.transform("Rig").setPosition({-10, 0, 0});
                                    },
                                    {-10, 5, 0},
                                    kAllLayers,
                                    "Rig/Post",
                                    2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sc::testing
