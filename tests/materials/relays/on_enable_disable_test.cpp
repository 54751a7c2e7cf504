// OnEnableDisable: Enable and Disable on every toggle; `start` once, 1.5 s of game time after the
// component first starts.
#include "materials/on_enable_disable.h"

#include <gtest/gtest.h>

#include "relay_counter.h"

namespace sitecrew {
namespace {

using testing::hit;
using testing::RelayRun;

TEST(OnEnableDisable, StartComesOnce1Point5SecondsAfterFirstActiveAndTogglesRelayEachTime) {
    RelayRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [)" + std::string(testing::kCounterObject) + R"(,
      {"name": "Relay", "active": false, "components": [{"type": "OnEnableDisable",
        "Enable": )" + hit("enable") +
                              R"(, "Disable": )" + hit("disable") + R"(, "start": )" +
                              hit("start") + "}]}]}"));
    // The relay is inactive during this second, so it neither raises Enable nor uses up any of the
    // 1.5 s.
    run.seconds(1);
    EXPECT_EQ(run.counter().count("enable"), 0);
    sc::SceneObject* relay = run.find("Relay");
    relay->setActive(true);
    // Enable is raised inside setActive itself, before another frame runs.
    EXPECT_EQ(run.counter().count("enable"), 1);
    const double activeAt = run.engine().time().time();

    run.seconds(3);
    ASSERT_EQ(run.counter().count("start"), 1);
    const double delay = run.counter().hits["start"][0] - activeAt;
    EXPECT_GE(delay, 1.5);
    // The allowance is two and a half frames at 60 frames a second, about 0.042 s, so start must
    // come no later than about 1.542 s after activation.
    EXPECT_LE(delay, 1.5 + 2.5 / 60) << "the start of the next frame, then 1.5 s";

    // Each round stays active for 2 s, longer than the 1.5 s wait, so a start that was rearmed by
    // enabling would show up in the count. The first activation and these three make four enables
    // and three disables.
    for (int i = 0; i < 3; ++i) {
        relay->setActive(false);
        run.frames(1);
        relay->setActive(true);
        run.seconds(2);
    }
    EXPECT_EQ(run.counter().count("enable"), 4);
    EXPECT_EQ(run.counter().count("disable"), 3);
    EXPECT_EQ(run.counter().count("start"), 1);
}

TEST(OnEnableDisable, StartWaitsInGameTime) {
    RelayRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [)" + std::string(testing::kCounterObject) + R"(,
      {"name": "Relay", "components": [{"type": "OnEnableDisable", "start": )" +
                              hit("start") + "}]}]}"));
    run.frames(1);
    // The first frame has let the component start, so its wait is under way when game time stops.
    // The 3 s that follow are twice the delay and would raise start if it ran on real time.
    run.engine().time().setTimeScale(0);
    run.seconds(3);
    EXPECT_EQ(run.counter().count("start"), 0);
    run.engine().time().setTimeScale(1);
    run.seconds(1.6);
    EXPECT_EQ(run.counter().count("start"), 1);
}

}  // namespace
}  // namespace sitecrew
