// The mediation manager's start-up: registration, memory tiers and identifiers, the offline
// start, bounded interstitial retries on both networks, and the banners brought back when an
// interstitial ends.
#include <string>
#include <vector>

#include "mediation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"

namespace sitecrew {
namespace {

using sc::AdFormat;
using testing::MediationRun;

// One device per tier. The flags add up: 2048 MB sets neither, 3000 MB sets AdsForThreeGB, and
// 4096 MB sets both. App-open and rewarded interstitial ads therefore load on the upper two, while
// the rewarded video and the secondary network need the top one.
TEST(MyAdsManagerStartup, MemoryTiersChooseIdentifiersAndWhatStartUpRequests) {
    struct Case {
        int memoryMB;
        bool threeGB, aboveThree;
        std::string interstitial, banner, adaptive;
    };
    const std::vector<Case> cases = {
        {2048, false, false, "inter-2gb", "banner-2gb", "adaptive-2gb"},
        {3000, true, false, "inter", "banner", "adaptive"},
        {4096, true, true, "inter", "banner", "adaptive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memoryMB);
        MediationRun run({.memoryMB = c.memoryMB});
        run.settle();
        MyAdsManager& m = run.manager();
        // The flags are static and outlive a run, so each new manager has to set them for its own
        // device.
        EXPECT_EQ(MyAdsManager::AdsForThreeGB, c.threeGB);
        EXPECT_EQ(MyAdsManager::AdsForAboveThree, c.aboveThree);
        EXPECT_EQ(m.primaryInterstitalId, c.interstitial);
        EXPECT_EQ(m.primaryBannerId, c.banner);
        EXPECT_EQ(m.primaryAdaptiveId, c.adaptive);
        EXPECT_EQ(m.primaryRewardedId, "rewarded");  // no low-memory variant

        EXPECT_EQ(run.logged("Initialized"), 1);
        EXPECT_EQ(run.primary().countCalls(AdFormat::Interstitial, "create"), 1);
        EXPECT_TRUE(m.isprimaryInterstitialLoaded());
        EXPECT_EQ(run.primary().countCalls(AdFormat::AppOpen, "load"), c.threeGB ? 1 : 0);
        EXPECT_EQ(run.primary().countCalls(AdFormat::RewardedInterstitial, "load"),
                  c.threeGB ? 1 : 0);
        EXPECT_EQ(run.primary().countCalls(AdFormat::RewardedVideo, "create"),
                  c.aboveThree ? 1 : 0);
        // Below the top tier the secondary network is never initialised, so neither of its units
        // can be loaded.
        EXPECT_EQ(run.secondary().isInitialized(), c.aboveThree);
        EXPECT_EQ(run.secondary().isLoaded("Interstitial_Android"), c.aboveThree);
        EXPECT_EQ(run.secondary().isLoaded("Rewarded_Android"), c.aboveThree);
        // The app-open ad loaded at start-up is shown at the end of it.
        EXPECT_EQ(run.primary().countCalls(AdFormat::AppOpen, "show"), c.threeGB ? 1 : 0);
    }
}

// Runs on the default 4096 MB, since only that tier starts the secondary network whose mode is
// checked. The primary identifiers are replaced by test units; the secondary network keeps its
// unit names and game id and is switched by its test mode instead.
TEST(MyAdsManagerStartup, TestAdsUseThePublishedTestUnitsAndTheSecondaryTestMode) {
    MediationRun run({.fields = {{"adType", "TestAds"}}});
    run.settle();
    MyAdsManager& m = run.manager();
    EXPECT_EQ(m.primaryInterstitalId, sc::primary_test_units::kInterstitial);
    EXPECT_EQ(m.primaryAdaptiveId, sc::primary_test_units::kBanner);
    EXPECT_EQ(m.primaryRewardedInterstitalId, sc::primary_test_units::kRewardedInterstitial);
    EXPECT_EQ(m.secondaryInterstitalId, "Interstitial_Android");
    EXPECT_TRUE(run.secondary().testMode());
    EXPECT_EQ(run.secondary().gameId(), "game-1");
}

TEST(MyAdsManagerStartup, TheFirstManagerPersistsAndALaterDuplicateDestroysItself) {
    MediationRun run({.memoryMB = 2048});
    // Gives the first manager time to start and become the instance before the second scene brings
    // a copy.
    run.seconds(1);
    MyAdsManager* first = &run.manager();
    ASSERT_TRUE(run.run->loadScene(R"({"objects": [{"name": "Copy", "components": [
        {"type": "MyAdsManager", "adType": "LiveAds"}]}]})",
                                   "Next"));
    run.settle();
    EXPECT_EQ(MyAdsManager::Instance(), first);
    EXPECT_EQ(run.run->find("Copy"), nullptr);
    // The object from the first scene is still there after the second was loaded, which shows that
    // it persists.
    EXPECT_NE(run.run->find("Ads"), nullptr);
    // Only the first one started the network.
    EXPECT_EQ(run.primary().initializeCalls(), 1);
    EXPECT_EQ(run.logged("Initialized"), 1);
}

// The connection comes back after 3 s, yet nothing starts in the 20 s that follow: being offline
// at the start decides for the whole run. The 4096 MB device makes this the strictest case, as it
// would otherwise request the most.
TEST(MyAdsManagerStartup, AnOfflineStartMakesNoStartUpRequestForTheWholeRun) {
    MediationRun run({.memoryMB = 4096, .reachability = sc::Reachability::NotReachable});
    run.seconds(3);
    run.engine().application().setInternetReachability(sc::Reachability::ViaLocalArea);
    run.seconds(20);
    EXPECT_EQ(run.primary().initializeCalls(), 0);
    EXPECT_EQ(run.logged("Initialized"), 0);
    // An empty call list covers every ad format at once, not only interstitials.
    EXPECT_TRUE(run.primary().calls().empty());
    EXPECT_FALSE(run.secondary().isInitialized());
    EXPECT_FALSE(run.manager().isprimaryInterstitialLoaded());
}

// The two networks keep separate bounds. While one fails, the other loads once and is left alone:
// 1 + 3 = 4 primary loads against 1, or 1 + 2 = 3 secondary loads against 1.
TEST(MyAdsManagerStartup, InterstitialLoadFailuresAreRetriedABoundedNumberOfTimes) {
    struct Case {
        std::string what;
        nlohmann::json ads;
        int primaryLoads, secondaryLoads;
    };
    const std::vector<Case> cases = {
        // Three reloads, none after the fourth failure.
        {"primary", {{"primary", {{"interstitial", {{"load", "fail"}}}}}}, 4, 1},
        // Two reloads on the secondary network.
        {"secondary", {{"secondary", {{"interstitial", {{"load", "fail"}}}}}}, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MediationRun run({.memoryMB = 4096, .ads = c.ads});
        // Longer than settle, so that the last retry is over and a retry beyond the bound would be
        // counted.
        run.seconds(30);
        EXPECT_EQ(run.primary().countCalls(AdFormat::Interstitial, "load"), c.primaryLoads);
        EXPECT_EQ(run.secondary().countCalls(AdFormat::Interstitial, "load"), c.secondaryLoads);
        if (c.what == "secondary") {
            // All three secondary loads fail, so the error is logged three times.
            EXPECT_EQ(
                run.logged("Error loading Ad Unit: Interstitial_Android - NO_FILL - No fill."), 3);
        }
    }
}

TEST(MyAdsManagerStartup, AfterTheLastPrimaryRetryEvenAShowRequestDoesNotReload) {
    MediationRun run({.memoryMB = 2048,
                      .ads = {{"primary", {{"interstitial", {{"load", "fail"}}}}}},
                      .fields = {{"secondaryInterstitalId", ""}}});
    run.seconds(30);
    ASSERT_EQ(run.primary().countCalls(AdFormat::Interstitial, "load"), 4);
    // The counter holds the three reloads, not the first load, and stays at its limit after the
    // last failure. That is why the show request below finds no ad and still starts no load.
    EXPECT_EQ(run.manager().interRecheckCounter, 3);
    run.manager().ShowInterstitialAds();
    run.seconds(5);
    EXPECT_EQ(run.primary().countCalls(AdFormat::Interstitial, "load"), 4);
}

// The listed results answer the loads in turn, and the last one goes on for the loads after it.
// Three failures use up the retries before the fourth load succeeds, so only a reset can allow
// more later.
TEST(MyAdsManagerStartup, ASuccessfulLoadResetsThePrimaryRetryCount) {
    MediationRun run(
        {.memoryMB = 2048,
         .ads = {{"primary",
                  {{"interstitial", {{"load", {"fail", "fail", "fail", "succeed", "fail"}}}}}}},
         .fields = {{"secondaryInterstitalId", ""}}});
    run.seconds(30);
    ASSERT_TRUE(run.manager().isprimaryInterstitialLoaded());
    ASSERT_EQ(run.primary().countCalls(AdFormat::Interstitial, "load"), 4);
    run.manager().ShowInterstitialAds();  // closed after 1.5 s, then only failures
    run.seconds(30);
    EXPECT_EQ(run.primary().countCalls(AdFormat::Interstitial, "show"), 1);
    // Four loads up to the success, one for the next interstitial after the close, and its three
    // retries: 8. Without the reset the count would stop at 5.
    EXPECT_EQ(run.primary().countCalls(AdFormat::Interstitial, "load"), 4 + 1 + 3);
}

// Requests that overlap (a fall-back request during a pending reload, a double tap) make one
// object and one show.
TEST(MyAdsManagerStartup, OverlappingInterstitialRequestsMakeOneObjectAndOneShow) {
    MediationRun run({.memoryMB = 2048, .fields = {{"secondaryInterstitalId", ""}}});
    // Start-up is still under way, so the two requests below overlap with its own; the single
    // create counts all three.
    run.seconds(0.5);
    MyAdsManager& m = run.manager();
    m.RequestPrimaryInterstitial();
    m.RequestPrimaryInterstitial();
    run.settle();
    EXPECT_EQ(run.primary().countCalls(AdFormat::Interstitial, "create"), 1);
    ASSERT_TRUE(m.isprimaryInterstitialLoaded());
    // No time passes between the two calls, so the second one meets an ad that is already being
    // shown. It must be dropped without reaching the network as a failed show.
    m.ShowInterstitialAds();
    m.ShowInterstitialAds();
    run.seconds(1);
    EXPECT_EQ(run.primary().countCalls(AdFormat::Interstitial, "show"), 1);
    EXPECT_EQ(run.primary().countEvents(AdFormat::Interstitial, "failedToShow"), 0);
}

// A failed secondary show also brings the banner back, as the last case of the banner test below
// relies on. If the repeated request ended in such a failure, the banner would appear over the ad
// still on screen.
TEST(MyAdsManagerStartup, ARepeatedSecondaryShowLeavesTheAdOnScreenAlone) {
    MediationRun run({.memoryMB = 4096, .fields = {{"adPriority", "Secondary"}}});
    run.settle();
    MyAdsManager& m = run.manager();
    m.isShowBannerAfterInterCallBack = true;
    m.ShowInterstitialAds();
    run.seconds(0.5);
    m.ShowInterstitialAds();  // while the first one shows
    run.seconds(0.5);
    EXPECT_EQ(run.secondary().countEvents(AdFormat::Interstitial, "showFailure"), 0);
    EXPECT_FALSE(m.isBannerShowing);  // no banner over the ad
    // By now 3 s have passed since the first show, enough for the ad to complete.
    run.seconds(2);
    EXPECT_TRUE(m.isBannerShowing);  // brought back when it completed
}

// Which banner comes back when an interstitial ends, by the flags the facade sets for the
// placement (level complete/failed: the adaptive one; otherwise the small one).
TEST(MyAdsManagerStartup, TheBannerChosenByTheFlagsComesBackWhenAnInterstitialEnds) {
    struct Case {
        std::string what;
        int memoryMB;
        nlohmann::json ads, fields;
        bool smallAfter, adaptiveAfter;
    };
    // The priority picks the network asked first, and with it the path by which the ad ends:
    // closed, completed or failed to show.
    const nlohmann::json primaryFirst = {{"adPriority", "Primary"}};
    const nlohmann::json secondaryFirst = {{"adPriority", "Secondary"}};
    const std::vector<Case> cases = {
        {"primary closed, pause", 2048, {}, primaryFirst, true, false},
        {"primary closed, complete", 2048, {}, primaryFirst, false, true},
        {"secondary completed, pause", 4096, {}, secondaryFirst, true, false},
        {"secondary completed, failed", 4096, {}, secondaryFirst, false, true},
        // Primary not loaded: the uninitialised secondary network is asked and fails to show.
        {"secondary show failure, pause",
         3000,
         {{"primary", {{"interstitial", {{"load", "fail"}}}}}},
         primaryFirst,
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MediationRun run({.memoryMB = c.memoryMB, .ads = c.ads, .fields = c.fields});
        run.seconds(30);  // start-up and any retries done
        MyAdsManager& m = run.manager();
        // Both banners are hidden first, so one that is showing after the ad was brought back by
        // the ad's end.
        m.HidePrimaryBanner();
        m.hideAdaptiveBanner();
        // Exactly one of the two flags is set in each case, the one for the banner expected back.
        const bool levelEnd = c.adaptiveAfter;
        m.isShowBannerAfterInterCallBack = !levelEnd;
        m.isShowAdaptiveAfterInterCallBack = levelEnd;
        // With a time scale of 0, any step that waits in scaled time would never come due, so the
        // whole way from the show to the banner has to run in unscaled time.
        run.engine().time().setTimeScale(0);  // the level is frozen behind the ad
        // This holds in the failure case as well, where the primary loads failed and the secondary
        // network was not started; there it is the show that fails.
        ASSERT_TRUE(m.isInterstitialAdsLoaded());
        m.ShowInterstitialAds();
        run.seconds(5);

        EXPECT_EQ(m.isBannerShowing, c.smallAfter);
        EXPECT_EQ(m.isAdaptiveBannerShowing, c.adaptiveAfter);
        EXPECT_EQ(run.active("Ads/Backdrops/SimpleBanner"), c.smallAfter);
        EXPECT_EQ(run.active("Ads/Backdrops/AdaptiveScreen"), c.adaptiveAfter);
        // The flags serve one interstitial: both are cleared at its end, and the next one needs
        // them set again.
        EXPECT_FALSE(m.isShowBannerAfterInterCallBack);
        EXPECT_FALSE(m.isShowAdaptiveAfterInterCallBack);
        if (c.adaptiveAfter) {
            ASSERT_TRUE(m.adaptiveBannerView);
            // No case sets _BannerType, and the size is the one that "Adaptive" gives.
            EXPECT_EQ(m.adaptiveBannerView->size(), (sc::AdSize{300, 250}));
            EXPECT_EQ(m.adaptiveBannerView->position(), sc::AdPosition::BottomLeft);
            EXPECT_TRUE(m.adaptiveBannerView->isOnScreen());
        } else {
            ASSERT_TRUE(m.primaryBannerView);
            EXPECT_TRUE(m.primaryBannerView->isOnScreen());
        }
        // A secondary show that ran to its end gives the game its time back.
        const bool secondaryCompleted = c.what.starts_with("secondary completed");
        // The two "secondary completed" cases expect 1. The closed primary ads and the failed
        // secondary show leave the scale at 0.
        EXPECT_EQ(run.engine().time().timeScale(), secondaryCompleted ? 1.0f : 0.0f);
    }
}

}  // namespace
}  // namespace sitecrew
