// MyAdsManager: registration, start-up, identifiers, memory tiers and interstitials.
#include "ads/my_ads_manager.h"

#include <string>
#include <utility>

#include "ads/ads_remote_config_manager.h"
#include "core/game_run.h"
#include "platform/app/app.h"
#include "platform/online/primary_ad_network.h"
#include "platform/online/secondary_ad_network.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/services/application.h"
#include "platform/services/log.h"
#include "platform/ui/safe_area.h"

namespace sitecrew {

// --- class-wide state ---------------------------------------------------------------------

void MyAdsManager::ResetClassState() {
    // The actions are class-wide and would otherwise outlive the run, along with whatever their
    // closures captured.
    onRewardedVideoAdsCompleteAction = nullptr;
    onRewardedInterstitialCompleteAction = nullptr;
    onRewardedInterstitialSkipAction = nullptr;
    instance.reset();
    AdsForThreeGB = false;
    AdsForAboveThree = false;
}

namespace {

// Gives null both for an empty handle and for a manager that is still reachable but already marked
// destroyed, so callers need only one null test.
MyAdsManager* live(const sc::Handle<MyAdsManager>& h) {
    MyAdsManager* m = h.get();
    return m && !m->isDestroyed() ? m : nullptr;
}

}  // namespace

// The registered manager is tried first, so the current run's engine is needed only when there is
// none.
MyAdsManager* MyAdsManager::Instance() {
    if (MyAdsManager* m = live(instance)) return m;
    if (sc::App* app = GameRun::current()) return Instance(app->engine());
    return nullptr;
}

// A manager can be registered here before its own awake has run. awake then finds itself in
// `instance` and neither registers again nor destroys its object.
MyAdsManager* MyAdsManager::Instance(sc::Engine& engine) {
    if (MyAdsManager* m = live(instance)) return m;
    MyAdsManager* found = engine.findObjectOfType<MyAdsManager>();
    if (!found) return nullptr;
    instance = found->handle<MyAdsManager>();
    engine.dontDestroyOnLoad(found->object());
    return found;
}

sc::Handle<sc::Component> MyAdsManager::self() {
    return handle<sc::Component>();
}

// Both parameters are taken by value, so they live in the suspended sequence and the caller's
// temporaries may go at once. The callbacks passed in this file capture `this`, so the sequence
// must be started on this component, whose end also stops it.
sc::Sequence MyAdsManager::afterRealSeconds(float time, std::function<void()> then) {
    co_await sc::WaitRealSeconds{time};
    then();
}

// --- registration and start-up ------------------------------------------------------------

void MyAdsManager::awake() {
    // There are three cases. With no live manager this one registers, with another one live this
    // object is destroyed, and if it is already the registered one neither branch runs.
    if (!live(instance)) {
        instance = handle<MyAdsManager>();
        engine().dontDestroyOnLoad(object());
        setBannerBlackScreen();  // our screens keep clear of the backdrops from the start
    } else if (instance.get() != this) {
        engine().destroy(object());
    }
    // Runs for a duplicate as well, but writes only that object's own identifier fields.
    SetAdIds();
}

void MyAdsManager::start() {
    // A duplicate on its way out must not start the networks a second time.
    if (isDestroyed() || instance.get() != this) return;
    startSequence(startUp());
}

sc::Sequence MyAdsManager::startUp() {
    // The networks start about 2.2 s after start(): 0.2 s before the memory tiers are read, then 2
    // s more. The tiers must be set before InitializeAds, because RequestPrimaryAds decides from
    // them which formats to load.
    co_await constantDelay_Zero_Two;
    setUpDeviceData();
    co_await sc::WaitRealSeconds{2.0f};
    InitializeAds();
    setBannerBlackScreen();
}

void MyAdsManager::SetAdIds() {
    if (adType == AdType::LiveAds) {
        // On live ads, a device with 2048 MB or less swaps the interstitial, small banner and
        // adaptive banner units for their low-memory ones. The other units stay as the scene set
        // them, and above that limit all of them do.
        if (engine().application().systemMemoryMB() <= 2048) {
            primaryInterstitalId = primaryInterstitalId_Two_Gb;
            primaryBannerId = primaryBannerId_Two_Gb;
            primaryAdaptiveId = primaryAdaptiveTwoGb;
        }
        return;
    }
    namespace units = sc::primary_test_units;
    // Test mode overwrites the primary units from the scene. The secondary identifiers are left
    // alone, since that network is told about test mode by a flag when it is initialised.
    primaryInterstitalId = units::kInterstitial;
    primaryBannerId = units::kBanner;
    primaryRewardedId = units::kRewardedVideo;
    primaryAdaptiveId = units::kBanner;
    primaryOpenAppAdsId = units::kAppOpen;
    primaryRewardedInterstitalId = units::kRewardedInterstitial;
}

void MyAdsManager::setUpDeviceData() {
    const int memory = engine().application().systemMemoryMB();
    // Both limits are exclusive: 2560 MB sets neither flag, 3072 MB only the first, 4096 MB both.
    // The higher tier therefore implies the lower one.
    AdsForThreeGB = memory > 2560;
    AdsForAboveThree = memory > 3584;
}

bool MyAdsManager::remoteHidesAds() const {
    const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance();
    return remote && remote->IsHideAd();
}

bool MyAdsManager::remoteAllowsAppOpen() const {
    const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance();
    // A missing switch component means permission here, so the app-open ad does not depend on the
    // remote configuration being present.
    return !remote || remote->isShowAppOpen();
}

void MyAdsManager::InitializeAds() {
    // Holds back both networks, because the secondary one is initialised only from
    // RequestPrimaryAds, which starts in the callback below.
    if (!isInternetAvailble() || remoteHidesAds()) return;
    engine().module<sc::PrimaryAdNetwork>().initialize(self(), [this] {
        engine().log().info("Initialized");
        startSequence(RequestPrimaryAds());
    });
}

// Spreads the requests out so that they do not all start together. At 4096 MB the steps come at
// about 0.2 s (app-open), 1.4 s (rewarded interstitial), 2.0 s (interstitial), 3.2 s (rewarded
// video), 3.8 s (secondary network) and 5.0 s (app-open shown). At 3072 MB the app-open ad is
// shown at about 3.8 s, and below the tiers only the interstitial is requested, at 0.2 s.
sc::Sequence MyAdsManager::RequestPrimaryAds() {
    co_await constantDelay_Zero_Two;
    if (AdsForThreeGB) {
        LoadOpenAppAd();
        co_await adsDelay_Zero_Six;
        co_await adsDelay_Zero_Six;
        RequestPrimaryRewardedInterstitial();
        co_await adsDelay_Zero_Six;
    }
    RequestPrimaryInterstitial();
    co_await adsDelay_Zero_Six;
    if (AdsForAboveThree) {
        co_await adsDelay_Zero_Six;
        RequestPrimaryRewardedVideo();
        co_await adsDelay_Zero_Six;
        // Loads nothing yet. The answer comes back through the initialisation listener, and
        // OnInitializationComplete then starts the loads.
        engine().module<sc::SecondaryAdNetwork>().initialize(
            secondaryId, adType == AdType::TestAds, handle<sc::SecondaryInitializationListener>());
    }
    if (AdsForThreeGB) {
        co_await adsDelay_Zero_Six;
        co_await adsDelay_Zero_Six;
        ShowOpenAppAdIfAvailable();
    }
}

void MyAdsManager::setBannerBlackScreen() {
    // The backdrops are found by position: the first child holds them, with the small banner's at
    // index 0 and the adaptive banner's at index 1. Reordering these children in the scene would
    // swap the two. A missing child leaves its handle as it was.
    sc::Transform* holder = transform().child(0);
    if (!holder) return;
    if (sc::Transform* t = holder->child(0)) simpleBanner = t->object().handle();
    if (sc::Transform* t = holder->child(1)) adaptiveBannerScreen = t->object().handle();
    // Our own screens keep clear of both ad rects while they show.
    auto& safeArea = engine().module<sc::UiSafeArea>();
    // Either handle may be empty when the scene lacks that backdrop, so each is resolved before
    // its area is reserved.
    for (const auto& backdrop : {simpleBanner, adaptiveBannerScreen})
        if (sc::SceneObject* o = backdrop.get()) safeArea.reserve(*o);
}

bool MyAdsManager::isInternetAvailble() const {
    return engine().application().internetReachability() != sc::Reachability::NotReachable;
}

// --- secondary network start-up -------------------------------------------------------------

void MyAdsManager::OnInitializationComplete() {
    engine().log().info("Secondary ads initialization complete.");
    if (AdsForAboveThree) startSequence(loadSecondaryAds());
}

void MyAdsManager::OnInitializationFailed(sc::SecondaryInitializationError error,
                                          const std::string& message) {
    engine().log().info(std::string("Secondary ads initialization failed: ") + sc::toString(error) +
                        " - " + message);
}

sc::Sequence MyAdsManager::loadSecondaryAds() {
    // The two loads are set 0.6 s apart, the interstitial first.
    co_await constantDelay_Zero_Two;
    loadSecondaryInterstitial();
    co_await adsDelay_Zero_Six;
    loadSecondaryRewardedVideo();
}

// --- primary interstitial -----------------------------------------------------------------

bool MyAdsManager::isprimaryInterstitialLoaded() const {
    return primaryInterstitial && primaryInterstitial->isLoaded();
}

bool MyAdsManager::isSecondaryInterstitialReady() const {
    // Tests only that a placement is configured, not that an ad has loaded for it. If the show
    // then fails, OnSecondaryAdsShowFailure brings the banners back.
    return !secondaryInterstitalId.empty();
}

bool MyAdsManager::isInterstitialAdsLoaded() const {
    // Without a connection the answer is false even when a primary ad is already loaded, matching
    // ShowInterstitialAds, which shows nothing offline.
    if (!isInternetAvailble()) return false;
    if (isSecondaryInterstitialReady()) return true;
    return isprimaryInterstitialLoaded();
}

// A filled slot blocks the request even if its ad has been used or has failed, so replacing an ad
// means discarding the old one first, as ReqtInterstitialDelay does.
void MyAdsManager::RequestPrimaryInterstitial() {
    // One request at a time: a second one inside the 0.2 s wait would make a second object.
    if (primaryInterstitial || interstitialRequestPending_) return;
    startSequence(delayReqtPrimaryInterstitial());
}

sc::Sequence MyAdsManager::delayReqtPrimaryInterstitial() {
    interstitialRequestPending_ = true;
    discard(primaryInterstitial);
    co_await constantDelay_Zero_Two;
    // Nothing suspends between clearing the flag and filling the slot, so no other request can
    // slip in between the two guards.
    interstitialRequestPending_ = false;
    auto ad = engine().module<sc::PrimaryAdNetwork>().createInterstitial(primaryInterstitalId);
    // The slot must be filled before the subscriptions, because whileCurrent remembers the ad it
    // finds there. Subscribing earlier would record no ad, and every notification would be ignored
    // once the slot was filled.
    primaryInterstitial = ad;
    whileCurrent(primaryInterstitial, ad->loaded, &MyAdsManager::HandleOnInterstitalLoaded);
    whileCurrent(primaryInterstitial, ad->failedToLoad,
                 &MyAdsManager::HandleOnInterstitialFailedToLoad);
    whileCurrent(primaryInterstitial, ad->dismissed, &MyAdsManager::HandleOnInterstitialClosed);
    whileCurrent(primaryInterstitial, ad->failedToShow,
                 &MyAdsManager::HandleOnInterstitialFailedToShow);
    // Loading comes after the subscriptions so that an early answer still finds its handlers.
    ad->load();
}

void MyAdsManager::DelayRequestPrimaryInterstitial(float time) {
    startSequence(afterRealSeconds(time, [this] { RequestPrimaryInterstitial(); }));
}

void MyAdsManager::HandleOnInterstitalLoaded() {
    // A successful load gives the next run of failures its full number of retries.
    interRecheckCounter = 0;
}

void MyAdsManager::HandleOnInterstitialFailedToLoad(const sc::AdError&) {
    // The counter is tested before it is raised, so failures one to three find 0, 1 and 2 and each
    // start a retry. The fourth in a row finds 3 and starts none.
    if (interRecheckCounter <= 2) {
        startSequence(ReqtInterstitialDelay());
        ++interRecheckCounter;
    }
}

void MyAdsManager::HandleOnInterstitialClosed() {
    startSequence(ReqtInterstitialDelay());
}

void MyAdsManager::HandleOnInterstitialFailedToShow(const sc::AdError&) {
    startSequence(ReqtInterstitialDelay());
}

// The common ending for a closed ad, a failed show and a failed load. The new request comes 0.6 s
// after the discard and waits 0.2 s itself, so the next object is made about 1 s after the
// notification.
sc::Sequence MyAdsManager::ReqtInterstitialDelay() {
    co_await constantDelay_Zero_Two;
    // The discard has to come before the request, which returns at once while the slot is filled.
    // Thanks to the wait above, the ad is not destroyed from inside its own notification.
    discard(primaryInterstitial);
    DelayRequestPrimaryInterstitial(0.6f);
    restoreBannersAfterInterstitial();
}

void MyAdsManager::restoreBannersAfterInterstitial() {
    // Each flag is a one-time request to bring its banner back, honoured only while the other
    // banner is not showing. If the other one is up, the flag stays set for a later restore.
    if (isShowBannerAfterInterCallBack && !isAdaptiveBannerShowing) {
        startSequence(ShowBannerRountine());
        isShowBannerAfterInterCallBack = false;
    }
    if (isShowAdaptiveAfterInterCallBack && !isBannerShowing) {
        // The flag is cleared even when the save has removed ads, so the request is not carried
        // forward.
        if (!adsRemovedBySave()) showAdaptiveBanner();
        isShowAdaptiveAfterInterCallBack = false;
    }
}

// --- secondary interstitial ---------------------------------------------------------------

void MyAdsManager::loadSecondaryInterstitial() {
    // The same tier starts the secondary network, so lower tiers have nothing to load from.
    if (!AdsForAboveThree) return;
    engine().module<sc::SecondaryAdNetwork>().load(secondaryInterstitalId,
                                                   handle<sc::SecondaryLoadListener>());
}

void MyAdsManager::delayLoadSecondaryInterstitial(float time) {
    startSequence(afterRealSeconds(time, [this] { loadSecondaryInterstitial(); }));
}

void MyAdsManager::OnSecondaryAdsAdLoaded(const std::string& adUnitId) {
    // One listener hears both secondary formats, so the placement decides which retry counter is
    // reset.
    if (adUnitId == secondaryInterstitalId) secondaryInterstitialLoadCount = 0;
    if (adUnitId == secondaryRewardedId) secondaryVideoLoadCount = 0;
}

void MyAdsManager::OnSecondaryAdsFailedToLoad(const std::string& adUnitId,
                                              sc::SecondaryLoadError error,
                                              const std::string& message) {
    engine().log().info("Error loading Ad Unit: " + adUnitId + " - " + sc::toString(error) + " - " +
                        message);
    if (adUnitId == secondaryInterstitalId) {
        ++secondaryInterstitialLoadCount;
        // This counter is raised before it is tested, unlike the primary one: failures one and two
        // retry after 0.2 s, and the third in a row stops.
        if (secondaryInterstitialLoadCount <= 2) delayLoadSecondaryInterstitial(0.2f);
    }
    if (adUnitId == secondaryRewardedId) {
        ++secondaryVideoLoadCount;
        if (secondaryVideoLoadCount <= 2) delayLoadSecondaryVideo(0.2f);
    }
}

// --- showing an interstitial --------------------------------------------------------------

void MyAdsManager::ShowInterstitialAds() {
    if (!isInternetAvailble()) return;
    // The preferred network is used if it can serve and the other one otherwise. When neither can,
    // nothing is shown this time and both are asked to load, the preferred one after 0.2 s and the
    // other after 0.6 s.
    if (adPriority == AdPriority::Primary) {
        if (isprimaryInterstitialLoaded()) {
            ShowPrimaryInterstitial();
        } else if (isSecondaryInterstitialReady()) {
            ShowSecondaryInterstitial();
        } else {
            // If a primary ad is still loading, it already fills the slot and this delayed request
            // leaves it alone.
            DelayRequestPrimaryInterstitial(0.2f);
            delayLoadSecondaryInterstitial(0.6f);
        }
        return;
    }
    if (isSecondaryInterstitialReady()) {
        ShowSecondaryInterstitial();
    } else if (isprimaryInterstitialLoaded()) {
        ShowPrimaryInterstitial();
    } else {
        DelayRequestPrimaryInterstitial(0.6f);
        delayLoadSecondaryInterstitial(0.2f);
    }
}

void MyAdsManager::ShowPrimaryInterstitial() {
    if (!isprimaryInterstitialLoaded()) return;
    // The banner is hidden before the 0.1 s wait, so it is already gone when the full-screen ad
    // appears.
    HidePrimaryBanner();
    startSequence(ShowPrimaryInterstitialSteps());
}

sc::Sequence MyAdsManager::ShowPrimaryInterstitialSteps() {
    co_await sc::WaitRealSeconds{0.1f};
    // The object may have gone during the wait, or a repeated request may have shown it.
    if (isprimaryInterstitialLoaded()) primaryInterstitial->show();
}

void MyAdsManager::ShowSecondaryInterstitial() {
    HidePrimaryBanner();
    startSequence(ShowSecondaryInterstitialSteps());
}

sc::Sequence MyAdsManager::ShowSecondaryInterstitialSteps() {
    co_await constantDelay_Zero_Two;
    auto& secondary = engine().module<sc::SecondaryAdNetwork>();
    // Checked after the wait, since two requests inside the same 0.2 s both reach this point.
    if (secondary.isShowing()) co_return;  // a repeated request: the ad is already on screen
    secondary.show(secondaryInterstitalId, handle<sc::SecondaryShowListener>());
}

// --- secondary show notifications ---------------------------------------------------------

void MyAdsManager::OnSecondaryAdsShowFailure(const std::string& adUnitId,
                                             sc::SecondaryShowError error,
                                             const std::string& message) {
    engine().log().info("Error showing Ad Unit " + adUnitId + ": " + sc::toString(error) + " - " +
                        message);
    if (adUnitId == secondaryInterstitalId) restoreBannersAfterInterstitial();
    if (adUnitId == secondaryRewardedId) {
        delayUnloadCompleteAction(0.5f);
        startSequence(ShowBannerRountine());
    }
}

// Starts and clicks need no answer, because loads, rewards and banners are handled on failure and
// completion.
void MyAdsManager::OnSecondaryAdsShowStart(const std::string&) {}

void MyAdsManager::OnSecondaryAdsShowClick(const std::string&) {}

void MyAdsManager::OnSecondaryAdsShowComplete(const std::string& adUnitId,
                                              sc::SecondaryShowCompletionState state) {
    // Applies to both formats and every completion state, whatever the time scale was before.
    engine().time().setTimeScale(1);
    using State = sc::SecondaryShowCompletionState;
    // An interstitial counts as finished whether watched or skipped, while the rewarded branch
    // below requires Completed, so a skipped video starts no reward here.
    if (adUnitId == secondaryInterstitalId &&
        (state == State::Completed || state == State::Skipped)) {
        engine().log().info("Secondary interstitial ad completed");
        delayLoadSecondaryInterstitial(0.2f);
        restoreBannersAfterInterstitial();
    }
    if (adUnitId == secondaryRewardedId && state == State::Completed) {
        engine().log().info("Secondary rewarded ad completed");
        // The reward is scheduled at 0.2 s, ahead of the next load at 0.6 s.
        delayRewardOnComplete(0.2f);
        delayLoadSecondaryVideo(0.6f);
        if (isShowBannerAfterInterCallBack && !isBannerShowing) {
            startSequence(ShowBannerRountine());
            isShowBannerAfterInterCallBack = false;
        }
    }
}

// The secondary network's listener interfaces.
void MyAdsManager::onInitializationComplete() {
    // The two names differ only in the case of the first letter. Calling the lower-case one here
    // would recurse without end.
    OnInitializationComplete();
}
void MyAdsManager::onInitializationFailed(sc::SecondaryInitializationError error,
                                          const std::string& message) {
    OnInitializationFailed(error, message);
}
// The placement the network reports is the string the forwarded operations call adUnitId and
// compare with the configured secondary identifiers.
void MyAdsManager::onAdLoaded(const std::string& placementId) {
    OnSecondaryAdsAdLoaded(placementId);
}
void MyAdsManager::onAdFailedToLoad(const std::string& placementId, sc::SecondaryLoadError error,
                                    const std::string& message) {
    OnSecondaryAdsFailedToLoad(placementId, error, message);
}
void MyAdsManager::onShowFailure(const std::string& placementId, sc::SecondaryShowError error,
                                 const std::string& message) {
    OnSecondaryAdsShowFailure(placementId, error, message);
}
void MyAdsManager::onShowStart(const std::string& placementId) {
    OnSecondaryAdsShowStart(placementId);
}
void MyAdsManager::onShowClick(const std::string& placementId) {
    OnSecondaryAdsShowClick(placementId);
}
void MyAdsManager::onShowComplete(const std::string& placementId,
                                  sc::SecondaryShowCompletionState state) {
    OnSecondaryAdsShowComplete(placementId, state);
}

}  // namespace sitecrew
