// Banners, backdrops and the app-open ad through the mediation manager.
#include <string>
#include <vector>

#include "mediation_fixture.h"
#include "platform/services/application.h"

namespace sitecrew {
namespace {

using sc::AdFormat;
using testing::MediationRun;

// Two show requests in a row, then a hide and another show, must all work on one view. The create
// and load counts prove it, since visibility alone would look the same after a reload.
TEST(MyAdsManagerBanners, TheSmallBannerIsMadeOnceAndShownAgainWithoutAReload) {
    MediationRun run({.memoryMB = 2048});
    run.settle();  // the backdrops are found at the end of start-up
    MyAdsManager& m = run.manager();
    m.ShowPrimaryBanner();
    m.ShowPrimaryBanner();
    run.seconds(1);
    EXPECT_EQ(run.primary().countCalls(AdFormat::SmallBanner, "create"), 1);
    // Fatal, because the lines below dereference the view.
    ASSERT_TRUE(m.primaryBannerView);
    EXPECT_TRUE(m.primaryBannerView->isOnScreen());
    // The 2048 MB device takes the low-memory identifier, not "banner".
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
    m.HidePrimaryBanner();
    EXPECT_FALSE(run.active("Ads/Backdrops/SimpleBanner"));
    EXPECT_TRUE(m.primaryBannerView->isOnScreen());
    // The flag goes on matching the network's banner, not the backdrop, which is already off.
    EXPECT_TRUE(m.isBannerShowing);
}

// Only the size depends on _BannerType. Position and backdrop are the same for both types, so the
// loop checks them with the same values.
TEST(MyAdsManagerBanners, TheSecondBannerTakesItsSizeFromItsType) {
    struct Case {
        std::string type;
        sc::AdSize size;
    };
    for (const auto& c : {Case{"Adaptive", {300, 250}}, Case{"Banner", {320, 50}}}) {
        SCOPED_TRACE(c.type);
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

// Counts every load, the first included: the small banner makes 1 + 3 = 4 and the second banner 1
// + 1 = 2. The backdrop is checked after the last failure, as no banner is left to stand in front
// of it.
TEST(MyAdsManagerBanners, FailedBannerLoadsAreRetriedThenTheirBackdropsGoOff) {
    struct Case {
        AdFormat format;
        int loads;  // small banner: three reloads; second banner: one per run
        std::string backdrop;
    };
    const std::vector<Case> cases = {
        {AdFormat::SmallBanner, 4, "Ads/Backdrops/SimpleBanner"},
        {AdFormat::AdaptiveBanner, 2, "Ads/Backdrops/AdaptiveScreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sc::toString(c.format));
        MediationRun run({.memoryMB = 2048,
                          .ads = {{"primary", {{sc::toString(c.format), {{"load", "fail"}}}}}}});
        // Start-up has to be over before the request, because the backdrops are found at its end.
        run.settle();
        if (c.format == AdFormat::SmallBanner)
            run.manager().ShowPrimaryBanner();
        else
            run.manager().showAdaptiveBanner();
        // Long enough for all the reloads, and for one too many to show up in the count.
        run.seconds(10);
        EXPECT_EQ(run.primary().countCalls(c.format, "load"), c.loads);
        EXPECT_FALSE(run.active(c.backdrop));
    }
}

// Uses 3000 MB because a 2048 MB device loads no app-open ad at start-up. Asking while the ad
// shows and asking after its dismissal must both leave the counts at one show and one load.
TEST(MyAdsManagerBanners, TheAppOpenAdIsShownOnceAndNotAgainAfterItsDismissal) {
    MediationRun run({.memoryMB = 3000});
    run.seconds(7);  // start-up shows it at its end
    MyAdsManager& m = run.manager();
    EXPECT_TRUE(m.isShowingAd);
    m.ShowOpenAppAdIfAvailable();  // the splash asks while it shows
    run.seconds(3);
    EXPECT_FALSE(m.isShowingAd);
    EXPECT_FALSE(m.IsOpenAppAdAvailable());
    m.ShowOpenAppAdIfAvailable();
    run.seconds(3);
    EXPECT_EQ(run.primary().countCalls(AdFormat::AppOpen, "show"), 1);
    EXPECT_EQ(run.primary().countCalls(AdFormat::AppOpen, "load"), 1);
}

// Here the ad loads but cannot be presented, and each failed presentation uses it up. The
// start-up's own attempt is the first of these failures.
TEST(MyAdsManagerBanners, AnAppOpenAdThatFailsToPresentIsReloadedAtMostThreeTimes) {
    MediationRun run(
        {.memoryMB = 3000, .ads = {{"primary", {{"appOpen", {{"presents", false}}}}}}});
    run.settle();
    MyAdsManager& m = run.manager();
    // Five requests are more than the three reloads allowed, so it is the bound that stops the
    // loading and not a lack of requests.
    for (int i = 0; i < 5; ++i) {
        m.ShowOpenAppAdIfAvailable();
        run.seconds(2);
    }
    EXPECT_EQ(run.primary().countCalls(AdFormat::AppOpen, "load"), 1 + 3);
    EXPECT_EQ(m.appOpenAdLoadCount, 3);
    EXPECT_FALSE(m.IsOpenAppAdAvailable());  // the third reload failed too: none is left
}

}  // namespace
}  // namespace sitecrew
