// Rewarded ads through the mediation manager: each pending action runs at most once, exactly
// one of the rewarded interstitial's two actions runs after a presentation, and a later
// request replaces an earlier one's action.
#include <string>
#include <vector>

#include "mediation_fixture.h"

namespace sitecrew {
namespace {

using sc::AdFormat;
using testing::MediationRun;

struct Counts {
    int reward = 0, skip = 0;
};

TEST(MyAdsManagerRewarded, ARewardedInterstitialRunsExactlyOneOfItsActions) {
    struct Case {
        std::string what;
        nlohmann::json settings;
        int reward, skip;
    };
    const std::vector<Case> cases = {
        // The reward at 1 s, the dismissal 2 s later: the reward action alone.
        {"reward then dismissal", {{"rewardAt", 1.0}, {"dismissAt", 3.0}}, 1, 0},
        // Dismissed before the reward has settled: both settling steps are pending.
        {"dismissal right after the reward", {{"rewardAt", 1.0}, {"dismissAt", 1.05}}, 1, 0},
        {"dismissal without reward", {{"earnsReward", false}}, 0, 1},
        {"failed to present", {{"presents", false}}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MediationRun run(
            {.memoryMB = 3000, .ads = {{"primary", {{"rewardedInterstitial", c.settings}}}}});
        run.settle();
        MyAdsManager& m = run.manager();
        ASSERT_TRUE(m.isRewardedInterstitialAdReady());
        Counts n;
        run.engine().time().setTimeScale(0);
        m.ShowRewardedInterstitialAd([&n] { ++n.reward; }, [&n] { ++n.skip; });
        run.seconds(10);
        EXPECT_EQ(n.reward, c.reward);
        EXPECT_EQ(n.skip, c.skip);
        EXPECT_FALSE(MyAdsManager::onRewardedInterstitialCompleteAction);
        EXPECT_FALSE(MyAdsManager::onRewardedInterstitialSkipAction);
        // Settled, then reloaded for the next offer.
        EXPECT_EQ(run.primary().countCalls(AdFormat::RewardedInterstitial, "load"), 2);
        EXPECT_TRUE(m.isRewardedInterstitialAdReady());
    }
}

TEST(MyAdsManagerRewarded, ANewRequestWithinTheSettlingOfTheLastOneNeverRuns) {
    MediationRun run({.memoryMB = 3000});
    run.settle();
    MyAdsManager& m = run.manager();
    Counts first, second;
    m.ShowRewardedInterstitialAd([&] { ++first.reward; }, [&] { ++first.skip; });
    for (int i = 0; i < 600 && first.reward == 0; ++i)
        run.seconds(1.0 / 60);
    ASSERT_EQ(first.reward, 1);
    // Inside the 0.2 s after the first one settled: its clearing step takes these actions.
    m.ShowRewardedInterstitialAd([&] { ++second.reward; }, [&] { ++second.skip; });
    run.seconds(10);
    EXPECT_EQ(first.reward, 1);
    EXPECT_EQ(first.skip, 0);
    EXPECT_EQ(second.reward, 0);
    EXPECT_EQ(second.skip, 0);
}

// A request repeated while the ad shows (a double tap) takes over the pending actions; the ad
// on screen is not shown a second time, so its reward still pays.
TEST(MyAdsManagerRewarded, TwoRewardedInterstitialRequestsInARowPayTheSecondOnce) {
    MediationRun run({.memoryMB = 3000});
    run.settle();
    MyAdsManager& m = run.manager();
    Counts first, second;
    m.ShowRewardedInterstitialAd([&] { ++first.reward; }, [&] { ++first.skip; });
    m.ShowRewardedInterstitialAd([&] { ++second.reward; }, [&] { ++second.skip; });
    run.seconds(10);
    EXPECT_EQ(first.reward + first.skip, 0);
    EXPECT_EQ(second.reward, 1);
    EXPECT_EQ(second.skip, 0);
    EXPECT_EQ(m.rewardedInterstitialRequestCount, 0);  // no presentation failure
}

// An action that asks for the next video keeps that request's action pending.
TEST(MyAdsManagerRewarded, ARewardActionMayAskForTheNextVideo) {
    MediationRun run({.memoryMB = 4096});
    run.settle();
    MyAdsManager& m = run.manager();
    int second = 0;
    m.ShowRewardedVideo([&] { m.ShowRewardedVideo([&] { ++second; }); });
    run.seconds(10);
    EXPECT_EQ(second, 1);
    // The used primary video is not back yet: the secondary network served the second one.
    EXPECT_EQ(run.secondary().countCalls(AdFormat::RewardedVideo, "show"), 1);
}

TEST(MyAdsManagerRewarded, OnAThreeGigabyteDeviceTheRewardedInterstitialStandsInForTheVideo) {
    struct Case {
        bool earns;
        int reward;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.earns);
        MediationRun run(
            {.memoryMB = 3000,
             .ads = {{"primary", {{"rewardedInterstitial", {{"earnsReward", c.earns}}}}}}});
        run.settle();
        MyAdsManager& m = run.manager();
        ASSERT_TRUE(m.IsRewardedVideoesAvailable());
        m.ShowPrimaryBanner();
        run.seconds(1);
        int rewards = 0;
        m.ShowRewardedVideo([&] { ++rewards; });
        EXPECT_FALSE(m.isBannerShowing);  // hidden for the ad
        run.seconds(10);
        EXPECT_EQ(rewards, c.reward);
        EXPECT_EQ(run.primary().countCalls(AdFormat::RewardedVideo, "create"), 0);
        // The banner comes back after a paid stand-in only.
        EXPECT_EQ(m.isBannerShowing, c.earns);
        EXPECT_FALSE(MyAdsManager::onRewardedInterstitialCompleteAction);
        EXPECT_FALSE(MyAdsManager::onRewardedInterstitialSkipAction);
    }
}

TEST(MyAdsManagerRewarded, ARewardedVideoPaysOnceAndOnlyTheLatestRequest) {
    MediationRun run({.memoryMB = 4096});
    run.settle();
    MyAdsManager& m = run.manager();
    ASSERT_TRUE(m.IsPrimaryRewardedVideoAvailable());
    int first = 0, second = 0;
    m.ShowRewardedVideo([&] { ++first; });
    m.ShowRewardedVideo([&] { ++second; });
    run.seconds(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(run.primary().countCalls(AdFormat::RewardedVideo, "show"), 1);
    EXPECT_FALSE(MyAdsManager::onRewardedVideoAdsCompleteAction);
    // The next video is loaded after the reward.
    EXPECT_TRUE(m.IsPrimaryRewardedVideoAvailable());
}

TEST(MyAdsManagerRewarded, WithNoVideoAnywhereTheSecondaryShowFailureDropsTheAction) {
    MediationRun run({.memoryMB = 4096,
                      .ads = {{"primary", {{"rewardedVideo", {{"load", "fail"}}}}},
                              {"secondary", {{"rewardedVideo", {{"load", "fail"}}}}}}});
    run.settle();
    MyAdsManager& m = run.manager();
    ASSERT_FALSE(m.IsPrimaryRewardedVideoAvailable());
    int rewards = 0;
    m.ShowRewardedVideo([&] { ++rewards; });
    run.seconds(0.6);
    EXPECT_TRUE(run.logged("Error showing Ad Unit Rewarded_Android: NOT_READY - Placement "
                           "Rewarded_Android is not ready.") == 1);
    run.seconds(1);
    EXPECT_FALSE(MyAdsManager::onRewardedVideoAdsCompleteAction);
    EXPECT_EQ(rewards, 0);
}

TEST(MyAdsManagerRewarded, BelowTheThreeGigabyteTierThereIsNoVideo) {
    MediationRun run({.memoryMB = 2048});
    run.settle();
    int rewards = 0;
    run.manager().ShowRewardedVideo([&] { ++rewards; });
    run.seconds(5);
    EXPECT_EQ(run.logged("no video ad to show"), 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(run.manager().IsRewardedVideoesAvailable());
}

}  // namespace
}  // namespace sitecrew
