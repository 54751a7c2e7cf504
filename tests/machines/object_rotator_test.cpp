// The rotor: one local axis at RotarSpeed degrees a second, wrapping with the speed's sign, the
// other axes kept as they started.
#include "machines/object_rotator.h"

#include <gtest/gtest.h>

#include <string>

#include "game_test_run.h"
#include "platform/math/quaternion.h"
#include "platform/scene/engine.h"

namespace sitecrew::testing {
namespace {

using sc::Quaternion;

// One run of the rotor: the name labels the test, the axis goes into the scene as text, and the
// sign of the speed decides which way the angle wraps.
struct RotorCase {
    const char* name;
    const char* axis;
    float speed;
    // rotateDegree after 1, 2, 3 and 4.25 s.
    float after[4];
};

class ObjectRotatorTurns : public ::testing::TestWithParam<RotorCase> {};

TEST_P(ObjectRotatorTurns, AQuarterTurnASecondWrappingWithTheSpeedsSign) {
    const RotorCase& c = GetParam();
    GameTestRun run;
    ASSERT_TRUE(run.loadScene(std::string(R"({"objects": [{"name": "Rotor",
        "transform": {"rotation": [10, 20, 30]},
        "components": [{"type": "ObjectRotator", "RotateAxis": ")") +
                              c.axis + R"(", "RotarSpeed": )" + std::to_string(c.speed) + "}]}]}"));
    auto& rotor = *run.component<ObjectRotator>("Rotor");
    const sc::Transform& t = run.find("Rotor")->transform();
    // These are total times since the start, so the loop runs only the difference each time: 1, 1,
    // 1 and then 1.25 s.
    const double at[4] = {1, 2, 3, 4.25};
    double done = 0;
    for (int i = 0; i < 4; ++i) {
        run.seconds(at[i] - done);
        done = at[i];
        EXPECT_NEAR(rotor.rotateDegree, c.after[i], 0.01) << c.name << " at " << at[i];
        // The turning angle replaces the starting one on its axis and isn't added to it. For Y
        // after 1 s the pose is (10, 90, 30), not (10, 110, 30), because rotateDegree counts from
        // 0.
        sc::Vector3 want = rotor.OriginalRotate;
        (std::string(c.axis) == "X"   ? want.x
         : std::string(c.axis) == "Y" ? want.y
                                      : want.z) = rotor.rotateDegree;
        EXPECT_TRUE(sc::approximately(t.localRotation(), Quaternion::euler(want)))
            << c.name << " at " << at[i];
    }
    // Compared as quaternions, since different Euler triples can describe the same rotation.
    EXPECT_TRUE(
        sc::approximately(Quaternion::euler(rotor.OriginalRotate), Quaternion::euler(10, 20, 30)));
}

// At 4.25 s a speed of 90 has covered 382.5 degrees, which wraps to 22.5; at -90 it is -382.5,
// which wraps to -22.5. At 3 s the angle is still 270, so wrapping happens at a full turn and not
// at a half.
INSTANTIATE_TEST_SUITE_P(
    BothWays, ObjectRotatorTurns,
    ::testing::Values(RotorCase{"ForwardOnY", "Y", 90, {90, 180, 270, 22.5f}},
                      RotorCase{"BackwardOnY", "Y", -90, {-90, -180, -270, -22.5f}},
                      RotorCase{"ForwardOnX", "X", 90, {90, 180, 270, 22.5f}},
                      RotorCase{"BackwardOnZ", "Z", -90, {-90, -180, -270, -22.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectRotator, AtSpeedZeroTheObjectStaysAtItsAngle) {
    GameTestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Rotor",
        "components": [{"type": "ObjectRotator", "RotateAxis": "Z", "RotarSpeed": 45}]}]})"));
    auto& rotor = *run.component<ObjectRotator>("Rotor");
    run.seconds(1);
    // The first second has brought the angle to 45. Speed zero has no sign to wrap by, so the
    // angle must be held there and not fall back to 0.
    rotor.RotarSpeed = 0;
    const Quaternion held = run.find("Rotor")->transform().localRotation();
    run.seconds(1);
    EXPECT_NEAR(rotor.rotateDegree, 45, 0.01);
    EXPECT_TRUE(sc::approximately(run.find("Rotor")->transform().localRotation(), held));
}

}  // namespace
}  // namespace sitecrew::testing
