// Collision enter / exit between solid colliders.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <functional>

#include "physics_test_scene.h"

namespace sc::testing {
namespace {

using Events = std::vector<std::string>;

// Neither object gives the crate's box a size, so it is the default unit cube. The floor has no
// RigidBody and is therefore static; its 1 m thick box has its top at y = 0.5, so the crate falls
// 2 m and settles with its centre at 0.5 + 0.5 = 1.0.
constexpr const char* kCrateOnFloor = R"({"objects": [
    {"name": "Crate", "transform": {"position": [0, 3, 0]},
     "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "ContactProbe"}]},
    {"name": "Floor", "components": [
        {"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "ContactProbe"}]}]})";

TEST(Collisions, ABoxLandingOnAStaticOneEntersOnceOnBothSides) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(kCrateOnFloor));
    run.seconds(2);
    // One entry after two seconds of contact means that resting on the floor adds no further
    // message: the probe notes collision enter and exit, and a bounce that lost contact would show
    // here as an exit and a second enter.
    EXPECT_EQ(heard("Crate", "Floor"), Events{"collision enter"});
    EXPECT_EQ(heard("Floor", "Crate"), Events{"collision enter"});
    // Each side sees the normal pointing at itself and the other's motion relative to it.
    for (const ContactEvent& e : contactEvents()) {
        // The sign folds both views into one check. The crate sees the floor coming up (+y) and
        // the floor sees the crate coming down (-y), so multiplying by the sign makes both
        // positive.
        const float up = e.receiver == "Crate" ? 1.0f : -1.0f;
        EXPECT_NEAR(e.normal.y, up, 1e-3f) << e.receiver;
        EXPECT_GT(e.relativeVelocity.y * up, 1.0f) << e.receiver << ": it landed at speed";
    }
    EXPECT_NEAR(run.transform("Crate").position().y, 1.0f, 0.02f) << "resting on the floor";
}

TEST(Collisions, LiftingTheBoxOffExitsAtTheNextStep) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(kCrateOnFloor));
    run.seconds(2);
    // Read before the lift, because each frame is one step: the exit must carry exactly this count
    // plus one.
    const std::int64_t before = run.world().stepCount();
    run.transform("Crate").setPosition({0, 6, 0});
    run.frames(1);
    EXPECT_EQ(heard("Crate", "Floor"), (Events{"collision enter", "collision exit"}));
    EXPECT_EQ(heard("Floor", "Crate"), (Events{"collision enter", "collision exit"}));
    EXPECT_EQ(contactEvents().back().step, before + 1);
}

TEST(Collisions, TwoBodiesOfSeveralPartsReportPartToPart) {
    // A dynamic body whose only collider is on a child lands on a kinematic platform made of two
    // parts; the parts that touch are the ones reported.
    PhysicsRun run;
    // Right spans x = 0.5 to 3.5 and Left -3.5 to -0.5. Pallet, a unit box at x = 2, spans 1.5 to
    // 2.5, so it can land on Right alone.
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Load", "transform": {"position": [2, 3, 0]},
         "components": [{"type": "RigidBody"}, {"type": "ContactProbe"}],
         "children": [{"name": "Pallet", "components": [{"type": "BoxCollider"}]}]},
        {"name": "Lift", "components": [{"type": "RigidBody", "isKinematic": true}],
         "children": [
            {"name": "Left", "transform": {"position": [-2, 0, 0]},
             "components": [{"type": "BoxCollider", "size": [3, 1, 3]}, {"type": "ContactProbe"}]},
            {"name": "Right", "transform": {"position": [2, 0, 0]},
             "components": [{"type": "BoxCollider", "size": [3, 1, 3]}, {"type": "ContactProbe"}]}]}]})"));
    run.seconds(2);
    // The probe sits on Load while the collider sits on its child. The body's object hears the
    // message, but the other side is told of the collider's own object, hence Pallet rather than
    // Load in the next check.
    EXPECT_EQ(heard("Load", "Right"), Events{"collision enter"});
    EXPECT_EQ(heard("Right", "Pallet"), Events{"collision enter"});
    EXPECT_EQ(heard("Load", "Left"), Events{});
    EXPECT_EQ(heard("Left", "Pallet"), Events{});
    EXPECT_NEAR(run.transform("Load").position().y, 1.0f, 0.02f);
}

// A body collides its one collider's own shape while that sits at the body's origin, and a
// compound once it has several or an offset; the switches in either direction keep the crate
// resting on the floor and its contact going (no exit, no second enter).
TEST(Collisions, ABodySwitchesBetweenItsOneShapeAndACompoundWithoutLosingItsContact) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Crate", "transform": {"position": [0, 1.02, 0]},
         "components": [{"type": "RigidBody"}, {"type": "ContactProbe"}],
         "children": [
            {"name": "Box", "components": [{"type": "BoxCollider"}]},
            {"name": "Handle", "active": false, "transform": {"position": [0, 0.6, 0]},
             "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]}]},
        {"name": "Floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]}]})"));
    const auto shape = [&] {
        return run.component<RigidBody>("Crate")->bullet()->getCollisionShape()->getShapeType();
    };
    run.seconds(1);
    EXPECT_EQ(shape(), BOX_SHAPE_PROXYTYPE);
    struct Change {
        const char* what;
        std::function<void()> apply;
        int expected;
    };
    const Change changes[] = {
        {"a second collider", [&] { run.find("Crate/Handle")->setActive(true); },
         COMPOUND_SHAPE_PROXYTYPE},
        {"back to one", [&] { run.find("Crate/Handle")->setActive(false); }, BOX_SHAPE_PROXYTYPE},
        {"its collider off the origin",
         [&] {
             run.transform("Crate/Box").setLocalPosition({0.1f, 0, 0});
         },
         COMPOUND_SHAPE_PROXYTYPE},
        {"back on it", [&] { run.transform("Crate/Box").setLocalPosition({}); },
         BOX_SHAPE_PROXYTYPE},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        run.seconds(1);
        EXPECT_EQ(shape(), c.expected);
        EXPECT_EQ(heard("Crate", "Floor"), Events{"collision enter"});
        EXPECT_NEAR(run.transform("Crate").position().y, 1.0f, 0.02f);
    }
    // A ray finds the collider behind either kind of shape.
    auto hit = run.world().raycast({0, 5, 0}, Vector3::down(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), run.find("Crate/Box"));
}

}  // namespace
}  // namespace sc::testing
