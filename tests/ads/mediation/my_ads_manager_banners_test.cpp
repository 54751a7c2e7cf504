// Banners, backdrops and the app-open ad through the mediation manager.
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/load_once.h"
#include "core/save_data.h"
#include "mediation_fixture.h"
#include "platform/services/application.h"

namespace sitecrew {
namespace {

using sc::AdFormat;
using testing::MediationRun;

// The counters kept by the primary network tell showing again from loading again: two shows, a
// hide and a third show must leave both "create" and "load" at 1.
TEST(MyAdsManagerBanners, TheSmallBannerIsMadeOnceAndShownAgainWithoutAReload) {
    MediationRun run({.memoryMB = 2048});
    run.settle();  // the backdrops are found at the end of start-up
    MyAdsManager& m = run.manager();
    m.ShowPrimaryBanner();
    // No time passes between the two calls, so the second one comes while the first request is
    // still fresh and must not make a second banner.
    m.ShowPrimaryBanner();
    run.seconds(1);
    EXPECT_EQ(run.primary().countCalls(AdFormat::SmallBanner, "create"), 1);
    ASSERT_TRUE(m.primaryBannerView);
    EXPECT_TRUE(m.primaryBannerView->isOnScreen());
    EXPECT_EQ(m.primaryBannerView->unitId(), "banner-2gb");
    EXPECT_TRUE(run.active("Ads/Backdrops/SimpleBanner"));

    m.HidePrimaryBanner();
    EXPECT_FALSE(m.primaryBannerView->isOnScreen());
    EXPECT_FALSE(run.active("Ads/Backdrops/SimpleBanner"));
    m.ShowPrimaryBanner();
    EXPECT_TRUE(m.primaryBannerView->isOnScreen());
    EXPECT_EQ(run.primary().countCalls(AdFormat::SmallBanner, "load"), 1);

    // Offline: the backdrop goes, the network's banner stays as it is.
    run.engine().application().setInternetReachability(sc::Reachability::NotReachable);
    // The same call as above with a different result: without a connection only the backdrop goes
    // off, and isBannerShowing stays true along with the view that is still on screen.
    m.HidePrimaryBanner();
    EXPECT_FALSE(run.active("Ads/Backdrops/SimpleBanner"));
    EXPECT_TRUE(m.primaryBannerView->isOnScreen());
    EXPECT_TRUE(m.isBannerShowing);
}

TEST(MyAdsManagerBanners, TheSecondBannerTakesItsSizeFromItsType) {
    struct Case {
        std::string type;
        sc::AdSize size;
    };
    for (const auto& c : {Case{"Adaptive", {300, 250}}, Case{"Banner", {320, 50}}}) {
        SCOPED_TRACE(c.type);
        // The banner type is part of the run's options, so each case needs a manager of its own.
        // "Adaptive" must give 300x250 and "Banner" 320x50, while position and backdrop are the
        // same for both.
        MediationRun run({.memoryMB = 2048, .fields = {{"_BannerType", c.type}}});
        run.settle();
        run.manager().showAdaptiveBanner();
        run.seconds(1);
        ASSERT_TRUE(run.manager().adaptiveBannerView);
        EXPECT_EQ(run.manager().adaptiveBannerView->size(), c.size);
        EXPECT_EQ(run.manager().adaptiveBannerView->position(), sc::AdPosition::BottomLeft);
        EXPECT_TRUE(run.active("Ads/Backdrops/AdaptiveScreen"));
    }
}

TEST(MyAdsManagerBanners, FailedBannerLoadsAreRetriedThenTheirBackdropsGoOff) {
    struct Case {
        AdFormat format;
        int loads;  // small banner: three reloads; second banner: one per run
        std::string backdrop;
    };
    // The counts include the first load: 1 + 3 reloads = 4 for the small banner, 1 + 1 = 2 for the
    // second.
    const std::vector<Case> cases = {
        {AdFormat::SmallBanner, 4, "Ads/Backdrops/SimpleBanner"},
        {AdFormat::AdaptiveBanner, 2, "Ads/Backdrops/AdaptiveScreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sc::toString(c.format));
        MediationRun run({.memoryMB = 2048,
                          .ads = {{"primary", {{sc::toString(c.format), {{"load", "fail"}}}}}}});
        run.settle();
        if (c.format == AdFormat::SmallBanner)
            run.manager().ShowPrimaryBanner();
        else
            run.manager().showAdaptiveBanner();
        // Far longer than the retries need, so an exact count also proves that the reloading has
        // stopped and not just that it got this far.
        run.seconds(10);
        EXPECT_EQ(run.primary().countCalls(c.format, "load"), c.loads);
        EXPECT_FALSE(run.active(c.backdrop));
    }
}

TEST(MyAdsManagerBanners, AHideBetweenAFailedLoadAndItsRetryHolds) {
    // The list gives one outcome per load, in order: the first load fails and the second, whenever
    // it is asked for, succeeds.
    MediationRun run(
        {.memoryMB = 2048,
         .ads = {{"primary",
                  {{sc::toString(AdFormat::SmallBanner), {{"load", {"fail", "succeed"}}}}}}}});
    run.settle();
    MyAdsManager& m = run.manager();
    m.ShowPrimaryBanner();
    // The failed object is dropped at once; the retry follows 0.2 s later.
    for (int frame = 0; m.primaryBannerView && frame < 600; ++frame)
        run.seconds(1.0 / 60);
    // The loop above steps single frames because the gap to hit is only 0.2 s, about 12 frames. If
    // the view was never dropped within 600 frames (10 s), the test stops here.
    ASSERT_FALSE(m.primaryBannerView);
    // Still one load, so the retry has not run yet and the hide below really falls between the
    // two.
    ASSERT_EQ(run.primary().countCalls(AdFormat::SmallBanner, "load"), 1);

    m.HidePrimaryBanner();
    // Well past the 0.2 s: a pending retry that ignored the hide would have raised "create" to 2
    // by now.
    run.seconds(2);
    EXPECT_EQ(run.primary().countCalls(AdFormat::SmallBanner, "create"), 1);
    EXPECT_FALSE(m.primaryBannerView);
    EXPECT_FALSE(m.isBannerShowing);
    EXPECT_FALSE(run.active("Ads/Backdrops/SimpleBanner"));

    // A later show asks again, and the second load succeeds.
    m.ShowPrimaryBanner();
    run.seconds(1);
    ASSERT_TRUE(m.primaryBannerView);
    EXPECT_TRUE(m.primaryBannerView->isOnScreen());
}

TEST(MyAdsManagerBanners, AFullScreenAdRestoresBannersOnlyWhileTheyAreWanted) {
    // A screen's interstitial and a video bring the small banner back; a level end's
    // interstitial brings the second banner. Remove-ads takes both away, the offer wall's
    // reward the small one for the run.
    enum class Ad { Interstitial, LevelEndInterstitial, RewardedVideo };
    enum class Bought { Nothing, RemoveAds, OfferWallReward };
    struct Case {
        const char* name;
        Ad ad;
        Bought bought;
        bool small, second;  // on screen afterwards
    };
    // Each ad is paired with the purchases that can withhold its banner. The two flags are never
    // true together, since an ad brings back one banner at most.
    const std::vector<Case> cases = {
        {"interstitial", Ad::Interstitial, Bought::Nothing, true, false},
        {"interstitial after remove-ads", Ad::Interstitial, Bought::RemoveAds, false, false},
        {"interstitial after the offer wall", Ad::Interstitial, Bought::OfferWallReward, false,
         false},
        {"level end", Ad::LevelEndInterstitial, Bought::Nothing, false, true},
        {"level end after remove-ads", Ad::LevelEndInterstitial, Bought::RemoveAds, false, false},
        {"video", Ad::RewardedVideo, Bought::Nothing, true, false},
        {"video after remove-ads", Ad::RewardedVideo, Bought::RemoveAds, false, false},
        {"video after the offer wall", Ad::RewardedVideo, Bought::OfferWallReward, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MediationRun run({.memoryMB = 4096});
        ASSERT_TRUE(RunLoadOnce());
        run.settle();
        MyAdsManager& m = run.manager();
        // Only these cases have the small banner up beforehand. In the level-end cases nobody
        // asked for it, so there a false `small` means that the ad did not bring up the wrong
        // banner.
        if (c.ad != Ad::LevelEndInterstitial) {
            m.ShowPrimaryBanner();
            run.seconds(1);
            ASSERT_TRUE(m.primaryBannerView && m.primaryBannerView->isOnScreen());
        }
        if (c.bought == Bought::RemoveAds) SaveData::Instance->RemoveAds = true;
        if (c.bought == Bought::OfferWallReward) GameManager::Instance().SessionAd = true;
        // With the banner already down before the ad, one that is on screen at the end can only
        // come from the restore step, which has to respect the flag set above.
        if (c.bought != Bought::Nothing) m.HidePrimaryBanner();  // what either purchase does

        if (c.ad == Ad::RewardedVideo) {
            m.ShowRewardedVideo([] {});
        } else {
            // ShowInterstitialAds takes no arguments, so what to restore has to be set before the
            // call. Exactly one of the two is true here; the video branch sets neither and still
            // gets the small banner back.
            m.isShowBannerAfterInterCallBack = c.ad == Ad::Interstitial;
            m.isShowAdaptiveAfterInterCallBack = c.ad == Ad::LevelEndInterstitial;
            m.ShowInterstitialAds();
        }
        run.seconds(6);  // shown, closed, restore run
        // A view may not exist at all, which counts as not on screen; the null check has to come
        // first.
        EXPECT_EQ(m.primaryBannerView && m.primaryBannerView->isOnScreen(), c.small);
        EXPECT_EQ(run.active("Ads/Backdrops/SimpleBanner"), c.small);
        EXPECT_EQ(m.adaptiveBannerView && m.adaptiveBannerView->isOnScreen(), c.second);
    }
}

TEST(MyAdsManagerBanners, TheAppOpenAdIsShownOnceAndNotAgainAfterItsDismissal) {
    MediationRun run({.memoryMB = 3000});
    // A fixed time in place of settle(), chosen to stop while the ad is still up; the next check
    // depends on it.
    run.seconds(7);  // start-up shows it at its end
    MyAdsManager& m = run.manager();
    EXPECT_TRUE(m.isShowingAd);
    m.ShowOpenAppAdIfAvailable();  // the splash asks while it shows
    run.seconds(3);
    EXPECT_FALSE(m.isShowingAd);
    EXPECT_FALSE(m.IsOpenAppAdAvailable());
    // Nothing is loaded any more, so this request must do nothing: with the one made during the
    // ad, "show" stays at 1, and "load" at 1 shows that a dismissal starts no reload.
    m.ShowOpenAppAdIfAvailable();
    run.seconds(3);
    EXPECT_EQ(run.primary().countCalls(AdFormat::AppOpen, "show"), 1);
    EXPECT_EQ(run.primary().countCalls(AdFormat::AppOpen, "load"), 1);
}

TEST(MyAdsManagerBanners, AnAppOpenAdThatFailsToPresentIsReloadedAtMostThreeTimes) {
    MediationRun run(
        {.memoryMB = 3000, .ads = {{"primary", {{"appOpen", {{"presents", false}}}}}}});
    run.settle();
    MyAdsManager& m = run.manager();
    // More requests than the limit allows reloads. If every failed presentation led to a reload,
    // five requests would take the load count to at least 1 + 5 = 6; it has to stop at 4.
    for (int i = 0; i < 5; ++i) {
        m.ShowOpenAppAdIfAvailable();
        // Gives the failure and its reload time to finish, so that the next request finds a loaded
        // ad as long as reloads are left.
        run.seconds(2);
    }
    EXPECT_EQ(run.primary().countCalls(AdFormat::AppOpen, "load"), 1 + 3);
    EXPECT_EQ(m.appOpenAdLoadCount, 3);
    EXPECT_FALSE(m.IsOpenAppAdAvailable());  // the third reload failed too: none is left
}

}  // namespace
}  // namespace sitecrew
