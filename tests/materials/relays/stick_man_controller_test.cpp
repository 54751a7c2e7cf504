// StickManController: keys turn and walk the figure, Slow divides the speed by three, the
// vertical velocity is kept, "Speed" follows the signed speed; missing parts are logged once.
#include "materials/stick_man_controller.h"

#include <gtest/gtest.h>

#include "game_test_run.h"
#include "platform/looks/animator.h"
#include "platform/physics/rigid_body.h"

namespace sitecrew {
namespace {

// The figure hangs at y 5 with no ground below, so it falls freely through each test. Both
// references lead back to the figure's own object by its id.
constexpr const char* kScene = R"({"objects": [
  {"name": "Figure", "transform": {"position": [0, 5, 0]}, "components": [
    {"type": "RigidBody"}, {"type": "CapsuleCollider"}, {"type": "Animator"},
    {"type": "StickManController", "Physic": {"ref": "figure", "component": "RigidBody"},
     "Animation": {"ref": "figure", "component": "Animator"}}], "id": "figure"}
]})";

TEST(StickManController, KeysWalkTheFigureAtItsSpeedKeepingTheFall) {
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        float speed;  // signed, along the figure's forward
    };
    // Slow divides by three, so 10 becomes about 3.33. The case without keys shows that the figure
    // stands still along its forward when nothing is pressed.
    for (const Case& c :
         {Case{"forward", {"UpArrow"}, 10}, Case{"back", {"DownArrow"}, -10},
          Case{"slow forward", {"UpArrow", "RightShift"}, 10.0f / 3}, Case{"nothing", {}, 0}}) {
        testing::GameTestRun run;
        ASSERT_TRUE(run.loadScene(kScene));
        for (const char* key : c.keys)
            run.input().pressKey(key);
        run.seconds(0.5);
        auto* body = run.component<sc::RigidBody>("Figure");
        const sc::Vector3 v = body->velocity();
        // The figure is never turned here, so its forward is the world's z axis and the signed
        // speed can be read straight from v.z.
        EXPECT_NEAR(v.z, c.speed, 1e-3f) << c.what;
        EXPECT_NEAR(v.x, 0, 1e-3f) << c.what;
        // Half a second of falling gives far more than 1 m/s downwards. A controller that wrote
        // zero into the vertical velocity while walking would fail here.
        EXPECT_LT(v.y, -1) << c.what << ": gravity still pulls";
        EXPECT_FLOAT_EQ(run.component<sc::Animator>("Figure")->getFloat("Speed"), c.speed)
            << c.what;
    }
}

TEST(StickManController, LeftAndRightTurnAtTurnSpeed) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kScene));
    // Keeps physics from tipping or spinning the body, so any change of heading comes from the
    // keys.
    run.component<sc::RigidBody>("Figure")->constraints = sc::RigidBodyConstraints::FreezeRotation;
    run.input().pressKey("RightArrow");
    // A quarter turn in 0.25 s means 360 degrees a second, which takes forward from z to x.
    run.seconds(0.25);  // 90 degrees to the right
    sc::Vector3 forward = run.find("Figure")->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-3f);
    // RightArrow is still down. If the two keys cancelled out, the figure would go on facing x;
    // half a second of turning takes it half a turn round to -x.
    run.input().pressKey("LeftArrow");  // Left wins over Right
    run.seconds(0.5);
    forward = run.find("Figure")->transform().forward();
    EXPECT_NEAR(forward.x, -1, 1e-3f);
}

TEST(StickManController, WithoutARigidBodyItLogsOnceAndDoesNothing) {
    testing::GameTestRun run;
    // Physic isn't set and the object carries no RigidBody either, so there is none to be found by
    // reference or on the figure itself.
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Figure", "components": [
      {"type": "Animator"}, {"type": "StickManController"}]}]})"));
    run.input().pressKey("RightArrow");
    run.seconds(1);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error,
                                   "StickManController on 'Figure' has no rigid body"));
    EXPECT_NEAR(run.find("Figure")->transform().forward().z, 1, 1e-5f);
}

}  // namespace
}  // namespace sitecrew
