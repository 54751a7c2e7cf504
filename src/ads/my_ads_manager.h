#pragma once
// MyAdsManager: the one persistent ad mediation component. It starts the primary and the
// secondary ad network by device-memory tier, keeps one ad of each format loaded, picks the
// network by adPriority, retries failed loads a bounded number of times, runs the reward and
// skip actions of rewarded ads at most once after short real-time delays, and restores the
// banners when a full-screen ad closes, unless the player has paid them away (the save's
// RemoveAds) or watched the offer wall's video for a run without them (GameManager's SessionAd).
//
// The first live manager registers itself and survives scene loads; a later one destroys its
// own object. Screens reach it through the facade Trov_AdsManager; the splash, the level
// controller and the offer wall call a few operations directly.
//
// Every wait is in real time (it runs on while the time scale is 0). Network notifications
// arrive on the main thread and never reach a destroyed manager; those of an ad object the
// manager has since replaced are ignored.
//
// Beyond the plain rules, so that no ad is made, shown or paid twice: requests that overlap
// (inside the 0.2 s before an object is made) make one object; a show requested again while
// the ad is already shown or on screen does not show it a second time (the newer request's
// actions wait for the ad on screen instead); an app-open ad is not shown again before its
// first show has presented or failed; a failed rewarded video or small banner is discarded
// before its retry, so that the retry loads anew; a pending action is taken out of its slot
// before it runs, so an action that asks for the next ad keeps that request's action.
// Actions run up to a few seconds after the request, possibly after a scene load: they should
// hold handles, not references, to the objects they touch.
//
// Source files: my_ads_manager.cpp (start-up, identifiers, interstitials),
// my_ads_manager_rewarded.cpp (rewarded video, rewarded interstitial),
// my_ads_manager_banners.cpp (banners, backdrops, app-open ad), my_ads_manager_overlay.cpp
// (the desktop overlay over a full-screen ad).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/online/ad_signal.h"
#include "platform/online/ad_types.h"
#include "platform/online/secondary_ad_network.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"

namespace sc {
class Engine;
class FullScreenAd;
class BannerAd;
class SceneObject;
}  // namespace sc

namespace sitecrew {

// Which unit identifiers are used.
enum class AdType : std::int32_t { TestAds = 0, LiveAds = 1 };
// Which network an interstitial or rewarded video is taken from first.
enum class AdPriority : std::int32_t { Primary = 0, Secondary = 1 };
// The size of the second banner: Adaptive 300 x 250, Banner 320 x 50.
enum class adaptiveBanner : std::int32_t { Adaptive = 0, Banner = 1 };

class MyAdsManager : public sc::Component,
                     public sc::SecondaryInitializationListener,
                     public sc::SecondaryLoadListener,
                     public sc::SecondaryShowListener {
public:
    using Action = std::function<void()>;

    // --- class-wide state (reset for each run of the app) -------------------------------------
    static inline Action onRewardedVideoAdsCompleteAction;
    static inline Action onRewardedInterstitialCompleteAction;
    static inline Action onRewardedInterstitialSkipAction;
    static inline sc::Handle<MyAdsManager> instance;
    static inline bool AdsForThreeGB = false;     // system memory above 2560 MB
    static inline bool AdsForAboveThree = false;  // system memory above 3584 MB
    static void ResetClassState();

    // The registered manager; when none is registered (or it was destroyed), a manager found in
    // the loaded scenes, which is then registered and made to persist; null when there is none.
    // Valid for the current call only (never store it). The first form searches the current
    // run's scenes (none outside a run of the app).
    static MyAdsManager* Instance();
    static MyAdsManager* Instance(sc::Engine& engine);

    // --- configuration (scene fields) ---------------------------------------------------------
    AdType adType = AdType::TestAds;
    AdPriority adPriority = AdPriority::Primary;
    sc::AdPosition bannerPosition = sc::AdPosition::Top;
    std::string primaryRewardedId;
    std::string primaryRewardedInterstitalId;
    std::string primaryBannerId;
    std::string primaryBannerId_Two_Gb;
    std::string primaryInterstitalId;
    std::string primaryInterstitalId_Two_Gb;
    std::string primaryAdaptiveId;
    std::string primaryAdaptiveTwoGb;
    sc::AdPosition adaptiveBannerPosition = sc::AdPosition::BottomLeft;
    adaptiveBanner _BannerType = adaptiveBanner::Adaptive;
    std::string primaryOpenAppAdsId;
    sc::ScreenOrientation appOpenOrientation = sc::ScreenOrientation::LandscapeLeft;
    std::string secondaryId;
    std::string secondaryInterstitalId;
    std::string secondaryRewardedId;

    // --- run-time state -----------------------------------------------------------------------
    std::shared_ptr<sc::FullScreenAd> primaryInterstitial;
    std::shared_ptr<sc::BannerAd> primaryBannerView;
    std::shared_ptr<sc::BannerAd> adaptiveBannerView;
    std::shared_ptr<sc::FullScreenAd> primaryRewardBasedVideo;
    std::shared_ptr<sc::FullScreenAd> rewardedInterstitialAd;
    std::shared_ptr<sc::FullScreenAd> primaryOpenAppAd;
    bool isShowBannerAfterInterCallBack = true;
    bool isShowAdaptiveAfterInterCallBack = false;
    bool isShowBannerAfterRewardedInter = false;
    bool isBannerShowing = false;
    bool isAdaptiveBannerShowing = false;
    bool isShowingAd = false;
    sc::WaitRealSeconds constantDelay_Zero_Two{0.2f};
    sc::WaitRealSeconds adsDelay_Zero_Six{0.6f};
    sc::Handle<sc::SceneObject> simpleBanner;
    sc::Handle<sc::SceneObject> adaptiveBannerScreen;
    int interRecheckCounter = 0;
    int secondaryInterstitialLoadCount = 0;
    int secondaryVideoLoadCount = 0;
    int bannerRecheckCounter = 0;
    int adaptiveCount = 0;
    int appOpenAdLoadCount = 0;
    int primaryVedioCheckCount = 0;
    int rewardedInterstitialRequestCount = 0;

    // --- start-up, identifiers, interstitials -------------------------------------------------
    bool isInternetAvailble() const;
    bool isInterstitialAdsLoaded() const;
    bool isprimaryInterstitialLoaded() const;
    bool isSecondaryInterstitialReady() const;
    void ShowInterstitialAds();
    void SetAdIds();
    void setUpDeviceData();
    void InitializeAds();
    void RequestPrimaryInterstitial();
    void DelayRequestPrimaryInterstitial(float time);
    void ShowPrimaryInterstitial();
    void ShowSecondaryInterstitial();
    void loadSecondaryInterstitial();
    void delayLoadSecondaryInterstitial(float time);
    void setBannerBlackScreen();

    // Primary interstitial notifications.
    void HandleOnInterstitalLoaded();
    void HandleOnInterstitialFailedToLoad(const sc::AdError& error);
    void HandleOnInterstitialClosed();
    void HandleOnInterstitialFailedToShow(const sc::AdError& error);

    // Secondary network notifications (the manager is its initialisation, load and show
    // listener).
    void OnInitializationComplete();
    void OnInitializationFailed(sc::SecondaryInitializationError error, const std::string& message);
    void OnSecondaryAdsAdLoaded(const std::string& adUnitId);
    void OnSecondaryAdsFailedToLoad(const std::string& adUnitId, sc::SecondaryLoadError error,
                                    const std::string& message);
    void OnSecondaryAdsShowFailure(const std::string& adUnitId, sc::SecondaryShowError error,
                                   const std::string& message);
    void OnSecondaryAdsShowStart(const std::string& adUnitId);
    void OnSecondaryAdsShowClick(const std::string& adUnitId);
    void OnSecondaryAdsShowComplete(const std::string& adUnitId,
                                    sc::SecondaryShowCompletionState showCompletionState);

    // --- rewarded video and rewarded interstitial ---------------------------------------------
    // Runs `rewardedFuction` once when the reward is earned (a later request replaces it).
    void ShowRewardedVideo(Action rewardedFuction);
    bool IsRewardedVideoesAvailable() const;
    bool IsPrimaryRewardedVideoAvailable() const;
    bool isSecondaryVideoReady() const;
    bool isRewardedInterstitialAdReady() const;
    // After a presentation exactly one of the two actions runs.
    void ShowRewardedInterstitialAd(Action RewardFuction, Action skipFunction);
    void RequestPrimaryRewardedVideo();
    void delayLoadPrimaryVideo(float time);
    void loadSecondaryRewardedVideo();
    void delayLoadSecondaryVideo(float time);
    void RequestPrimaryRewardedInterstitial();
    void RewardedInterstitialDelayLoad(float time);
    void unloadRewardedInterstitialAction(float time);
    void unloadingActionsOnSKip();
    void delayRewardOnComplete(float time);
    void delayUnloadCompleteAction(float time);

    // Primary rewarded video notifications.
    void HandlePrimaryRewardedLoaded();
    void HandlePrimaryRewardedFailedToLoad(const sc::AdError& error);
    void HandlePrimaryEarnedReward(const sc::AdReward& reward);
    void HandlePrimaryRewardedAdClosed();
    void HandlePrimaryRewardedAdFailedToShow(const sc::AdError& error);
    // Primary rewarded interstitial notifications.
    void adLoadCallback(std::shared_ptr<sc::FullScreenAd> ad, std::optional<sc::AdError> error);
    void userEarnedRewardCallback(const sc::AdReward& reward);
    void HandleAdFailedToPresent(const sc::AdError& error);
    void HandleAdDidPresent();
    void HandleAdDidDismiss();
    void HandleRewardedPaidEvent(const sc::AdValue& value);

    // --- banners, backdrops, app-open ad ------------------------------------------------------
    void ShowPrimaryBanner();
    void HidePrimaryBanner();
    void RequestAndShowPrimaryBanner(sc::AdPosition adPosition);
    void RequestCallPrimaryBanner();
    void delayRequestBanner(float time);
    void showAdaptiveBanner();
    void hideAdaptiveBanner();
    void RequestAdaptiveBanner();
    void delayRquestAdaptiveOnCallBacks();
    void LoadOpenAppAd();
    void ShowOpenAppAdIfAvailable();
    void delayLoadAppOpen();
    bool IsOpenAppAdAvailable() const;

    // Small banner notifications.
    void HandleOnPrimaryBannerLoaded();
    void HandleOnPrimaryBannerFailedToLoad(const sc::AdError& error);
    void HandlePrimaryBannerClosed();
    // Second (adaptive) banner notifications.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const sc::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();
    // App-open ad notifications.
    void HandleOpenAppAdLoaded(std::shared_ptr<sc::FullScreenAd> ad,
                               std::optional<sc::AdError> error);
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const sc::AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const sc::AdValue& value);

    // --- the desktop stand-in for a full-screen ad (my_ads_manager_overlay.cpp) -------------
    // Whether either network has a full-screen ad on screen.
    bool fullScreenAdShowing() const;
    // Closes it, as the player's close button does.
    void dismissFullScreenAd();

protected:
    void awake() override;
    void start() override;
    // Keeps the overlay object up exactly while a full-screen ad shows.
    void update() override;

    // Secondary listener interfaces: forwarded to the On... operations above.
    void onInitializationComplete() override;
    void onInitializationFailed(sc::SecondaryInitializationError error,
                                const std::string& message) override;
    void onAdLoaded(const std::string& placementId) override;
    void onAdFailedToLoad(const std::string& placementId, sc::SecondaryLoadError error,
                          const std::string& message) override;
    void onShowFailure(const std::string& placementId, sc::SecondaryShowError error,
                       const std::string& message) override;
    void onShowStart(const std::string& placementId) override;
    void onShowClick(const std::string& placementId) override;
    void onShowComplete(const std::string& placementId,
                        sc::SecondaryShowCompletionState state) override;

private:
    // Timed steps (real time).
    sc::Sequence startUp();
    sc::Sequence RequestPrimaryAds();
    sc::Sequence loadSecondaryAds();
    sc::Sequence delayReqtPrimaryInterstitial();
    sc::Sequence ReqtInterstitialDelay();
    sc::Sequence ShowPrimaryInterstitialSteps();
    sc::Sequence ShowSecondaryInterstitialSteps();
    sc::Sequence RequestPrimaryRewardedVideoSteps();
    sc::Sequence ShowPrimaryRewardedVideo();
    sc::Sequence ShowSecondaryRewardedVideo();
    sc::Sequence DelayDestoryPrimaryVideo();
    sc::Sequence RequestPrimaryRewardedInterstitialSteps();
    sc::Sequence ShowRewardedInterstitialSteps();
    sc::Sequence onRewardedInterstitialCompleteEventDelayed(float time);
    sc::Sequence onRewardedInterstitialSkippedEventDelayed(float time);
    sc::Sequence ShowBannerRountine();
    sc::Sequence delayRquestAdaptiveOnCallBacksSteps();
    sc::Sequence delayLoadAppOpenSteps();

    // The banner restore after an interstitial ends (closed, failed, secondary done).
    void restoreBannersAfterInterstitial();
    // Whether a restore may bring banners back: none after remove-ads, and not the small banner
    // that the offer wall's reward took away for this run.
    static bool adsRemovedBySave();
    static bool smallBannerMayReturn();
    // Whether the remote switches hide every ad (false when no switch component exists).
    bool remoteHidesAds() const;
    bool remoteAllowsAppOpen() const;
    sc::Handle<sc::Component> self();
    // Waits `time` seconds of real time, then runs `then` (started on this component, it stops
    // with it).
    static sc::Sequence afterRealSeconds(float time, std::function<void()> then);
    // `handler` hears `signal` of the ad now in `slot` while `slot` still holds that ad: the
    // notifications of an object the manager has since replaced are not its business.
    template <class Ad, class... A>
    void whileCurrent(const std::shared_ptr<Ad>& slot, sc::AdSignal<A...>& signal,
                      void (MyAdsManager::*handler)(A...));
    // Runs `action` (taken out of its slot first, so that an action that asks for a new ad
    // keeps the new request's action).
    static void runOnce(Action& slot);
    // Destroys the ad object in `slot`, if any, and empties the slot (so a new request makes
    // a new object).
    template <class Ad>
    static void discard(std::shared_ptr<Ad>& slot) {
        if (slot) slot->destroy();
        slot.reset();
    }

    bool interstitialRequestPending_ = false;   // inside the 0.2 s before the object is made
    bool rewardedVideoRequestPending_ = false;  // the same for the rewarded video
    int rewardedInterstitialRequest_ = 0;       // the latest request; older answers are dropped
    bool openAppShowPending_ = false;           // shown, not yet presented or failed
    sc::Handle<sc::SceneObject> adOverlay_;
};

template <class Ad, class... A>
void MyAdsManager::whileCurrent(const std::shared_ptr<Ad>& slot, sc::AdSignal<A...>& signal,
                                void (MyAdsManager::*handler)(A...)) {
    const Ad* id = slot.get();
    // `slot` is a member: the subscription ends with this component.
    signal.subscribe(self(), [this, &slot, id, handler](A... args) {
        if (slot.get() == id) (this->*handler)(args...);
    });
}

}  // namespace sitecrew
