// The reward count-down and the offer wall against the real mediation manager over the
// simulated networks (by default every ad fills and pays).
#include <gtest/gtest.h>

#include "ads/ad_mediation_types.h"
#include "ads/ad_switch_types.h"
#include "ads/my_ads_manager.h"
#include "ads/reward_panel.h"
#include "ads/trov_offer_wall.h"
#include "core/game_manager.h"
#include "platform/online/primary_ad_network.h"
#include "platform/scene/engine.h"
#include "reporting_fixture.h"
#include "scene_fixture.h"

namespace sitecrew {
namespace {

// The manager has to outlive this scene: the tests load their own scene afterwards and go on using
// the same manager.
constexpr const char* kManagerScene = R"({"objects": [
    {"name": "Ads", "components": [{"type": "MyAdsManager"}]}]})";

// Returns a run whose manager is ready for use. `ads` holds the settings of the simulated
// networks; an empty object keeps their defaults.
std::unique_ptr<sc::testing::TestRun> runWithManager(nlohmann::json ads) {
    testing::registerReporting();
    // Registrations count for every App made later, so they are added once per process, and before
    // the TestRun below is created.
    static const bool once = [] {
        sc::App::addTypeRegistration(&registerAdMediationTypes);
        sc::App::addTypeRegistration(&registerAdSwitchTypes);
        return true;
    }();
    (void)once;
    sc::testing::TestRun::Options o;
    o.services = {{"ads", std::move(ads)}};
    sc::DeviceProfile phone;  // a device of the top memory tier: every format is used
    phone.memoryMB = 4096;
    o.device = phone;
    auto run = std::make_unique<sc::testing::TestRun>(o);
    // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which does not
    // compile in a function that returns one.
    EXPECT_TRUE(run->loadScene(kManagerScene, "Splash"));
    run->seconds(8);  // the manager has started and loaded its ads
    return run;
}

TEST(WithAdManager, TheCountDownEndsInExactlyOneOfRewardAndSkip) {
    struct Case {
        const char* name;
        bool earnsReward;
    };
    for (const Case c : {Case{"watched", true}, Case{"closed early", false}}) {
        SCOPED_TRACE(c.name);
        auto run = runWithManager(
            {{"primary", {{"rewardedInterstitial", {{"earnsReward", c.earnsReward}}}}}});
        // Each event switches on its own object, both inactive at first, so the active flags
        // record which of the two ran: earnsReward true must leave Rewarded on and Skipped off.
        ASSERT_TRUE(run->loadScene(R"({"objects": [
            {"name": "Reward", "components": [{"type": "RewardPanel",
                "OnSkip": [{"target": {"ref": "skipped"}, "component": "SceneObject",
                            "op": "setActive", "arg": true}],
                "onReward": [{"target": {"ref": "rewarded"}, "component": "SceneObject",
                              "op": "setActive", "arg": true}]}]},
            {"name": "Skipped", "id": "skipped", "active": false},
            {"name": "Rewarded", "id": "rewarded", "active": false}]})",
                                   "GamePlay"));
        run->frames(1);
        // With game time stopped, the count-down and the ad have to advance in real time, or
        // neither object would be on after the 10 s.
        run->engine().time().setTimeScale(0);
        run->component<RewardPanel>("Reward")->StartCountDown();
        run->seconds(10);
        EXPECT_EQ(run->find("Rewarded")->activeSelf(), c.earnsReward);
        EXPECT_EQ(run->find("Skipped")->activeSelf(), !c.earnsReward);
        EXPECT_FALSE(run->component<RewardPanel>("Reward")->adRequested());
    }
}

TEST(WithAdManager, TheOfferWallShowsWithALoadedVideoAndPaysOncePerRun) {
    auto run = runWithManager(nlohmann::json::object());
    // Wall is not marked inactive, unlike the two objects of the test above, so hiding it until
    // the offer is due is up to the component.
    constexpr const char* kOffer = R"({"objects": [
        {"name": "Offer", "components": [{"type": "Trov_OfferWall", "OfferWall": {"ref": "wall"}}]},
        {"name": "Wall", "id": "wall"}]})";
    ASSERT_TRUE(run->loadScene(kOffer, "MainMenu"));
    run->seconds(0.4);
    EXPECT_FALSE(run->find("Wall")->activeSelf()) << "0.5 s of game time first";
    // 0.4 + 0.2 = 0.6 s, just past the wait.
    run->seconds(0.2);
    ASSERT_TRUE(run->find("Wall")->activeSelf());

    MyAdsManager& ads = *MyAdsManager::Instance();
    ads.ShowPrimaryBanner();
    run->seconds(1);
    // The banner must be up first, or its absence after the reward would prove nothing.
    ASSERT_TRUE(ads.primaryBannerView && ads.primaryBannerView->isOnScreen());

    run->component<Trov_OfferWall>("Offer")->ShowRewardedVideo();
    run->seconds(4);
    EXPECT_TRUE(GameManager::Instance().SessionAd);
    EXPECT_FALSE(run->find("Wall")->activeSelf());
    EXPECT_FALSE(ads.primaryBannerView && ads.primaryBannerView->isOnScreen())
        << "the reward took the banner away; the video's close must not bring it back";

    ASSERT_TRUE(run->loadScene(kOffer, "MainMenu"));
    // Four times the 0.5 s wait, so a second offer would be visible by now.
    run->seconds(2);
    EXPECT_FALSE(run->find("Wall")->activeSelf()) << "the offer is made once per run";
}

}  // namespace
}  // namespace sitecrew
