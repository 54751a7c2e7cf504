// MyAdsManager: the small banner, the second (adaptive) banner, their backdrops and the
// app-open ad. The manager's own banner operations do not consult the remote switches or the
// remove-ads flag; the facade applies those.
#include <utility>

#include "ads/ads_remote_config_manager.h"
#include "ads/my_ads_manager.h"
#include "core/game_manager.h"
#include "core/save_data.h"
#include "platform/online/primary_ad_network.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sitecrew {

namespace {

// The handle is resolved at each call, so a backdrop that was never assigned or has since been
// destroyed is skipped without effect.
void setActive(const sc::Handle<sc::SceneObject>& backdrop, bool on) {
    if (sc::SceneObject* o = backdrop.get()) o->setActive(on);
}

}  // namespace

// --- small banner -------------------------------------------------------------------------

void MyAdsManager::ShowPrimaryBanner() {
    // Offline, nothing changes: neither the flag nor the backdrop is touched, so the caller has to
    // ask again once there is a connection.
    if (!isInternetAvailble()) return;
    // Only a banner that exists and is hidden is shown directly below. With no object a new one is
    // requested; with one already showing, the request returns at once because the object exists,
    // so repeated calls are harmless.
    if (!primaryBannerView || isBannerShowing) {
        RequestAndShowPrimaryBanner(bannerPosition);
        return;
    }
    primaryBannerView->show();
    isBannerShowing = true;
    setActive(simpleBanner, true);
}

// Makes a banner only when there is none. An existing one is kept with its old position, so a
// different adPosition takes effect only after the current object has been discarded.
void MyAdsManager::RequestAndShowPrimaryBanner(sc::AdPosition adPosition) {
    if (primaryBannerView) return;
    auto banner = engine().module<sc::PrimaryAdNetwork>().createBanner(
        sc::AdFormat::SmallBanner, primaryBannerId, sc::AdSize::banner(), adPosition);
    primaryBannerView = banner;
    // The handlers are attached before load(), so an event raised while loading starts already
    // finds them.
    whileCurrent(primaryBannerView, banner->loaded, &MyAdsManager::HandleOnPrimaryBannerLoaded);
    whileCurrent(primaryBannerView, banner->failedToLoad,
                 &MyAdsManager::HandleOnPrimaryBannerFailedToLoad);
    whileCurrent(primaryBannerView, banner->closed, &MyAdsManager::HandlePrimaryBannerClosed);
    banner->load();
    // Set at the request, not when the ad arrives: the flag records the wish to show a banner. It
    // stays true through a failed load, and delayRequestBanner relies on that to retry.
    isBannerShowing = true;
    setActive(simpleBanner, true);
}

void MyAdsManager::RequestCallPrimaryBanner() {
    RequestAndShowPrimaryBanner(bannerPosition);
}

void MyAdsManager::HidePrimaryBanner() {
    setActive(simpleBanner, false);
    // Between a failed load and its retry there is no object, only the wish to show one: the
    // hide takes the wish back, or the retry would make a new banner and show it.
    if (!primaryBannerView) isBannerShowing = false;
    // The object is hidden, not discarded, so the next ShowPrimaryBanner can show it again without
    // a new request.
    if (isInternetAvailble() && primaryBannerView && isBannerShowing) {
        primaryBannerView->hide();
        isBannerShowing = false;
    }
}

// Without a SaveData instance the ads count as not removed.
bool MyAdsManager::adsRemovedBySave() {
    return SaveData::Instance && SaveData::Instance->RemoveAds;
}

bool MyAdsManager::smallBannerMayReturn() {
    return !adsRemovedBySave() && !GameManager::Instance().SessionAd;
}

// The restore after a full-screen ad; checked when it runs, so a purchase made while the ad was
// on screen counts.
sc::Sequence MyAdsManager::ShowBannerRountine() {
    co_await constantDelay_Zero_Two;
    if (smallBannerMayReturn()) ShowPrimaryBanner();
}

// The flag is read when the delay ends, not when it is scheduled, so a hide during the wait
// cancels the request. The time is in real seconds and keeps running while the game is frozen.
void MyAdsManager::delayRequestBanner(float time) {
    startSequence(afterRealSeconds(time, [this] {
        if (isBannerShowing) RequestAndShowPrimaryBanner(bannerPosition);
    }));
}

void MyAdsManager::HandleOnPrimaryBannerLoaded() {
    engine().log().info("Banner Loaded: " + primaryBannerId);
    bannerRecheckCounter = 0;
}

void MyAdsManager::HandleOnPrimaryBannerFailedToLoad(const sc::AdError&) {
    // Counted from 0, which each successful load restores, three failures in a row schedule a
    // retry (0 to 1, 1 to 2, 2 to 3). The fourth finds 3 > 2, hides the backdrop and stops
    // retrying.
    if (bannerRecheckCounter > 2) {
        setActive(simpleBanner, false);
        return;
    }
    // The failed object goes, or the retry (which makes an object only when there is none)
    // would do nothing.
    discard(primaryBannerView);
    delayRequestBanner(0.2f);
    ++bannerRecheckCounter;
}

void MyAdsManager::HandlePrimaryBannerClosed() {
    engine().log().info("Banner Closed event received.");
    delayRequestBanner(0.2f);
}

// --- second (adaptive) banner -------------------------------------------------------------

void MyAdsManager::showAdaptiveBanner() {
    if (!isInternetAvailble()) return;
    // As with the small banner, only an existing hidden object is shown directly. If one is
    // already showing, the request does nothing and just the backdrop is switched on again.
    if (!adaptiveBannerView || isAdaptiveBannerShowing) {
        RequestAdaptiveBanner();
        setActive(adaptiveBannerScreen, true);
        return;
    }
    adaptiveBannerView->show();
    isAdaptiveBannerShowing = true;
    setActive(adaptiveBannerScreen, true);
}

void MyAdsManager::RequestAdaptiveBanner() {
    if (!isInternetAvailble() || adaptiveBannerView) return;
    // The Adaptive type asks for 300 by 250, every other type for 320 by 50.
    const sc::AdSize size =
        _BannerType == adaptiveBanner::Adaptive ? sc::AdSize{300, 250} : sc::AdSize{320, 50};
    auto banner = engine().module<sc::PrimaryAdNetwork>().createBanner(
        sc::AdFormat::AdaptiveBanner, primaryAdaptiveId, size, adaptiveBannerPosition);
    adaptiveBannerView = banner;
    whileCurrent(adaptiveBannerView, banner->loaded, &MyAdsManager::HandleAdLoaded);
    whileCurrent(adaptiveBannerView, banner->failedToLoad, &MyAdsManager::HandleAdFailedToLoad);
    whileCurrent(adaptiveBannerView, banner->opening, &MyAdsManager::HandleAdOpened);
    whileCurrent(adaptiveBannerView, banner->closed, &MyAdsManager::HandleAdClosed);
    banner->load();
    // This method leaves the backdrop alone: showAdaptiveBanner switches it on, and a retry keeps
    // it as it was.
    isAdaptiveBannerShowing = true;
}

void MyAdsManager::hideAdaptiveBanner() {
    setActive(adaptiveBannerScreen, false);
    if (isInternetAvailble() && adaptiveBannerView && isAdaptiveBannerShowing) {
        adaptiveBannerView->hide();
        isAdaptiveBannerShowing = false;
    }
}

void MyAdsManager::HandleAdLoaded() {
    engine().log().info("HandleAdLoaded event received");
}

void MyAdsManager::HandleAdFailedToLoad(const sc::AdError&) {
    engine().log().info("HandleFailedToReceiveAd event received with message: ");
    // Allows a single retry: the first failure finds 0, stores 1 and schedules a new request; a
    // failure that finds 1 only hides the backdrop.
    if (adaptiveCount > 0) {
        setActive(adaptiveBannerScreen, false);
        return;
    }
    adaptiveCount = 1;
    delayRquestAdaptiveOnCallBacks();
}

void MyAdsManager::HandleAdOpened() {
    engine().log().info("HandleAdOpened event received");
}

void MyAdsManager::HandleAdClosed() {
    engine().log().info("HandleAdClosed event received");
    delayRquestAdaptiveOnCallBacks();
}

void MyAdsManager::delayRquestAdaptiveOnCallBacks() {
    startSequence(delayRquestAdaptiveOnCallBacksSteps());
}

sc::Sequence MyAdsManager::delayRquestAdaptiveOnCallBacksSteps() {
    co_await sc::WaitRealSeconds{0.1f};
    // The old object must go before the request below, which returns early while one exists. The
    // new request comes about 0.2 s after the event, and only if the banner is still wanted by
    // then.
    discard(adaptiveBannerView);
    co_await sc::WaitRealSeconds{0.1f};
    if (isAdaptiveBannerShowing) RequestAdaptiveBanner();
}

// --- app-open ad --------------------------------------------------------------------------

bool MyAdsManager::IsOpenAppAdAvailable() const {
    return primaryOpenAppAd != nullptr;
}

void MyAdsManager::LoadOpenAppAd() {
    // The remote switches are checked here and again before showing, so a change between load and
    // show is respected.
    if (!remoteAllowsAppOpen() || remoteHidesAds()) return;
    engine().module<sc::PrimaryAdNetwork>().loadAppOpen(
        primaryOpenAppAdsId, appOpenOrientation, self(),
        [this](std::shared_ptr<sc::FullScreenAd> ad, std::optional<sc::AdError> error) {
            HandleOpenAppAdLoaded(std::move(ad), error);
        });
}

void MyAdsManager::HandleOpenAppAdLoaded(std::shared_ptr<sc::FullScreenAd> ad,
                                         std::optional<sc::AdError> error) {
    // A failed load leaves an ad that is already held in place; a successful one replaces it.
    // Nothing is shown from here.
    if (!error && ad) primaryOpenAppAd = std::move(ad);
}

void MyAdsManager::ShowOpenAppAdIfAvailable() {
    if (!remoteAllowsAppOpen() || remoteHidesAds()) return;
    // A second request before the first has presented would show the same ad twice.
    if (!primaryOpenAppAd || isShowingAd || openAppShowPending_) return;
    sc::FullScreenAd& ad = *primaryOpenAppAd;
    // Clearing first leaves exactly one handler per event, even if this object was subscribed to
    // before. It also drops subscriptions made by anyone else.
    ad.dismissed.clear();
    ad.failedToShow.clear();
    ad.presented.clear();
    ad.impression.clear();
    ad.paid.clear();
    ad.dismissed.subscribe(self(), [this] { HandleAdDidDismissFullScreenContent(); });
    ad.failedToShow.subscribe(
        self(), [this](const sc::AdError& e) { HandleAdFailedToPresentFullScreenContent(e); });
    ad.presented.subscribe(self(), [this] { HandleAdDidPresentFullScreenContent(); });
    ad.impression.subscribe(self(), [this] { HandleAdDidRecordImpression(); });
    ad.paid.subscribe(self(), [this](const sc::AdValue& v) { HandlePaidEvent(v); });
    // Set before show(), because a handler that runs inside that call clears it; set afterwards,
    // it would stay true and block every later show.
    openAppShowPending_ = true;
    ad.show();
}

void MyAdsManager::HandleAdDidPresentFullScreenContent() {
    openAppShowPending_ = false;
    isShowingAd = true;
}

void MyAdsManager::HandleAdDidDismissFullScreenContent() {
    openAppShowPending_ = false;
    // A shown ad is not reused: the next show needs a fresh LoadOpenAppAd, which is not started
    // here.
    primaryOpenAppAd.reset();
    isShowingAd = false;
}

void MyAdsManager::HandleAdFailedToPresentFullScreenContent(const sc::AdError&) {
    openAppShowPending_ = false;
    primaryOpenAppAd.reset();
    // The count rises in the delayed steps, after the reload is asked for. Starting from 0,
    // failures at 0, 1 and 2 each lead to a reload, and at 3 the reloads stop.
    if (appOpenAdLoadCount <= 2) delayLoadAppOpen();
}

void MyAdsManager::delayLoadAppOpen() {
    startSequence(delayLoadAppOpenSteps());
}

sc::Sequence MyAdsManager::delayLoadAppOpenSteps() {
    co_await constantDelay_Zero_Two;
    LoadOpenAppAd();
    // Counts the attempt even when LoadOpenAppAd returned early because of the remote switches.
    ++appOpenAdLoadCount;
}

void MyAdsManager::HandleAdDidRecordImpression() {}

void MyAdsManager::HandlePaidEvent(const sc::AdValue&) {}

}  // namespace sitecrew
