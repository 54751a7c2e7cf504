/*
 * Runs a RewardPanel in a small scene with game time stopped and checks its label, the moment of
 * the ad request and which of its two event lists runs. The fixture loads the scene and runs one
 * frame before each test starts the count itself and advances the run. The event lists switch on
 * the objects Skipped and Rewarded, so an outcome shows as an active object. The request is read
 * from the run's log, together with its time on the real clock.
 */
#include "ads/reward_panel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/services/application.h"
#include "platform/ui/text.h"
#include "reporting_fixture.h"
#include "scene_fixture.h"

namespace sitecrew {
namespace {

// No ad manager in this scene: the facade answers the ad request with its warning, which is how
// the test sees the request.
constexpr const char* kScene = R"({"objects": [
    {"name": "Reward", "components": [{"type": "RewardPanel", "SkipBtn": {"ref": "skip"},
        "CountDownText": {"ref": "text"},
        "OnSkip": [{"target": {"ref": "skipped"}, "component": "SceneObject", "op": "setActive",
                    "arg": true}],
        "onReward": [{"target": {"ref": "rewarded"}, "component": "SceneObject",
                      "op": "setActive", "arg": true}]}],
     "children": [
        {"name": "Text", "id": "text", "components": [{"type": "Text"}]},
        {"name": "Skip", "id": "skip"}]},
    {"name": "Skipped", "id": "skipped", "active": false},
    {"name": "Rewarded", "id": "rewarded", "active": false}]})";

// Keep this identical to the facade's warning: the checks that the text is absent hold for any
// wording the facade does not use.
constexpr const char* kAdRequest = "Ads Instance Not Found !";

class RewardPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::registerReporting();
        // Comes after the registration, so that the App inside the run knows the component types
        // named in the scene.
        run_ = std::make_unique<sc::testing::TestRun>();
        ASSERT_TRUE(run_->loadScene(kScene));
        run_->frames(1);
        run_->engine().time().setTimeScale(0);  // a won level is frozen: the count runs anyway
    }
    RewardPanel& panel() { return *run_->component<RewardPanel>("Reward"); }
    std::string text() { return run_->component<sc::Text>("Reward/Text")->text; }
    bool active(const char* path) { return run_->find(path)->activeSelf(); }
    // Real time, because game time stands still at scale 0 and would measure nothing.
    double now() { return run_->engine().time().realtimeSinceStartup(); }
    std::unique_ptr<sc::testing::TestRun> run_;
};

TEST_F(RewardPanelTest, CountsFiveToZeroThenAsksForTheAdShowingZero) {
    const double start = now();
    panel().StartCountDown();
    struct Step {
        std::string text;
        long second;
    };
    // Starts with the label set by StartCountDown itself, at second 0; later entries are added on
    // a change of text.
    std::vector<Step> seen{{text(), 0}};
    // Negative means not asked yet, so the branch below records the first request and no later
    // one.
    double requestedAt = -1;
    for (int f = 0; f < 8 * 60; ++f) {
        run_->frames(1);
        // Rounding absorbs the frame grid: a change noticed at 1.02 s counts as second 1.
        if (text() != seen.back().text) seen.push_back({text(), std::lround(now() - start)});
        if (requestedAt < 0 && run_->log().contains(sc::LogLevel::Warning, kAdRequest)) {
            requestedAt = now() - start;
            EXPECT_EQ(text(), "SHOWING AD IN: 0");
            EXPECT_FALSE(active("Reward/Skip"));
        }
    }
    const std::vector<std::pair<std::string, long>> expected{
        {"SHOWING AD IN: 5", 0}, {"SHOWING AD IN: 4", 1}, {"SHOWING AD IN: 3", 2},
        {"SHOWING AD IN: 2", 3}, {"SHOWING AD IN: 1", 4}, {"SHOWING AD IN: 0", 5}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].text, expected[i].first);
        EXPECT_EQ(seen[i].second, expected[i].second) << seen[i].text;
    }
    // Six labels, 5 down to 0, stand for one second each, so the request comes at 6 s and not when
    // 0 appears at 5 s.
    EXPECT_NEAR(requestedAt, 6, 0.05);
    EXPECT_EQ(run_->log().count(sc::LogLevel::Warning), 1) << "asked for once";
    // No manager to show it: neither action would come, so the panel moves on as skipped.
    EXPECT_TRUE(active("Skipped"));
    EXPECT_FALSE(active("Rewarded"));
}

TEST_F(RewardPanelTest, OfflineTheRequestCountsAsSkipped) {
    run_->app().application().setInternetReachability(sc::Reachability::NotReachable);
    panel().StartCountDown();
    // The two waits end at 5.9 s and 6.1 s, either side of the request at 6 s.
    run_->seconds(5.9);
    EXPECT_FALSE(active("Skipped"));
    run_->seconds(0.2);
    EXPECT_TRUE(active("Skipped"));
    EXPECT_FALSE(active("Reward/Skip"));
    EXPECT_FALSE(run_->log().contains(kAdRequest)) << "the facade returns quietly offline";
}

TEST_F(RewardPanelTest, SkipDuringTheCountStopsItAndRunsOnSkipOnly) {
    panel().StartCountDown();
    // At 2.5 s the label has gone 5, 4, 3; the further 5 s pass the 6 s mark, where an unstopped
    // count would have asked.
    run_->seconds(2.5);
    panel().Skip();
    run_->seconds(5);
    EXPECT_EQ(text(), "SHOWING AD IN: 3");
    EXPECT_TRUE(active("Skipped"));
    EXPECT_FALSE(active("Rewarded"));
    EXPECT_TRUE(active("Reward/Skip"));
    EXPECT_FALSE(run_->log().contains(kAdRequest));
}

TEST_F(RewardPanelTest, StartingAgainRestartsTheCount) {
    panel().StartCountDown();
    run_->seconds(3.5);
    panel().StartCountDown();
    EXPECT_EQ(text(), "SHOWING AD IN: 5");
    // The first count would have asked 2.5 s after the restart; the second asks 6 s after it,
    // between this check at 5.5 s and the next at 6.5 s.
    run_->seconds(5.5);
    EXPECT_FALSE(run_->log().contains(kAdRequest)) << "the first count no longer runs";
    run_->seconds(1);
    EXPECT_EQ(run_->log().count(sc::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace sitecrew
