// Frame time: scaled deltas and the fixed physics steps they feed.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace sc::test {
namespace {

// Runs whole frames with a chosen length and time scale, then compares the physics steps and clock
// readings with values worked out by hand. Game time is the frame time, clamped and scaled, and it
// pays for fixed steps of 1/50 s; real time is neither clamped nor scaled.
struct StepCase {
    const char* name;
    float timeScale;
    double dt;
    int frames;
    int steps;  // physics steps expected over those frames
};
// Test names stay short in listings.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, AsManyAsGameTimeAsksForCappedPerFrame) {
    SceneFixture f;
    struct Physics : Component {
        int steps = 0;
        float stepDelta = 0;
        void fixedUpdate() override {
            ++steps;
            // Within a fixed step deltaTime reads as the step length; after the frame it reads as
            // the frame's own delta again, as checked further down.
            stepDelta = engine().time().deltaTime();
        }
    };
    Physics& body = f.engine.createObject("Body").addComponent<Physics>();
    int hooks = 0;
    // Hooks and fixedUpdate are counted apart, since both must run once per step.
    f.engine.addStepHook([&] { ++hooks; });
    f.engine.time().setTimeScale(GetParam().timeScale);
    f.frames(GetParam().frames, GetParam().dt);
    EXPECT_EQ(hooks, GetParam().steps);
    EXPECT_EQ(body.steps, GetParam().steps);
    if (GetParam().steps > 0) {
        EXPECT_FLOAT_EQ(body.stepDelta, 1.0f / 50);
    }
    // The clamp to 1/3 s comes before the scale. The 2 s stall gives a delta of 1/3, worth 16
    // steps, of which 8 run.
    EXPECT_FLOAT_EQ(f.engine.time().deltaTime(),
                    static_cast<float>(std::min(GetParam().dt, 1.0 / 3) * GetParam().timeScale));
    EXPECT_FLOAT_EQ(f.engine.time().unscaledDeltaTime(), static_cast<float>(GetParam().dt));
}

// Steps are game time times 50: at half speed, 10 frames of 0.01 s make 0.1 s, so 5 steps.
INSTANTIATE_TEST_SUITE_P(Scene, FixedSteps,
                         ::testing::Values(StepCase{"OnePerFrameAt50", 1, 1.0 / 50, 10, 10},
                                           StepCase{"FiftyASecondAt60", 1, 1.0 / 60, 60, 50},
                                           StepCase{"TwoPerFrameAtDoubleSpeed", 2, 1.0 / 50, 5, 10},
                                           StepCase{"NoneAtTimeScaleZero", 0, 1.0 / 60, 120, 0},
                                           StepCase{"HalfSpeed", 0.5f, 1.0 / 50, 10, 5},
                                           // A long stall: the delta clamps, the steps cap at 8.
                                           StepCase{"CappedAfterAStall", 1, 2.0, 1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameTime, GameTimeFollowsTheScaleRealTimeDoesNot) {
    SceneFixture f;
    f.frames(4, 0.25);
    f.engine.time().setTimeScale(0.5f);
    f.frames(4, 0.25);
    f.engine.time().setTimeScale(-3);  // no running backwards
    EXPECT_EQ(f.engine.time().timeScale(), 0.0f);
    f.frames(4, 0.25);
    // 4 x 0.25 at full speed plus 4 x 0.25 x 0.5 at half speed, then nothing at scale 0. A quarter
    // is exact in binary and below the clamp.
    EXPECT_DOUBLE_EQ(f.engine.time().time(), 1.5);
    EXPECT_DOUBLE_EQ(f.engine.time().unscaledTime(), 3.0);
    EXPECT_EQ(f.engine.frameCount(), 12);
}

}  // namespace
}  // namespace sc::test
