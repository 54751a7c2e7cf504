/*
 * Passes the game's ad requests through a chain of gates and hands those that survive to the ads
 * manager of the current run. The helpers resolve the engine, then the connection, then the
 * manager, and answer null at the first failure, so the operations read as early returns. Nothing
 * is cached: run, reachability, manager and flags are looked up again on each call. An action
 * whose request fails a gate here is dropped without being run.
 */
#include "ads/trov_ads_manager.h"

#include "ads/ads_remote_config_manager.h"
#include "ads/my_ads_manager.h"
#include "core/game_run.h"
#include "core/save_data.h"
#include "platform/app/app.h"
#include "platform/scene/engine.h"
#include "platform/services/application.h"
#include "platform/services/log.h"

namespace sitecrew {

namespace {

// The engine belongs to the app, so the pointer is used within one operation and not kept.
sc::Engine* runEngine() {
    sc::App* app = GameRun::current();
    return app ? &app->engine() : nullptr;
}

// The run's engine while the device reaches the internet; offline the facade does nothing.
sc::Engine* onlineEngine() {
    // No run and no connection both come back as null, so callers stay silent in either case.
    sc::Engine* engine = runEngine();
    if (!engine) return nullptr;
    return engine->application().internetReachability() != sc::Reachability::NotReachable ? engine
                                                                                          : nullptr;
}

// The manager, or null after the warning `missing` (its wording differs between operations).
MyAdsManager* managerOrWarn(sc::Engine& engine, const char* missing) {
    MyAdsManager* m = MyAdsManager::Instance(engine);
    if (!m) engine.log().warning(missing);
    return m;
}

// Online and with a manager; null otherwise (with `missing` when only the manager lacks).
MyAdsManager* onlineManager(const char* missing) {
    sc::Engine* engine = onlineEngine();
    return engine ? managerOrWarn(*engine, missing) : nullptr;
}

// The texts are logged exactly as written, including the leading space of the last one, which
// HideBanner and RemoveAdvertisements use.
constexpr const char* kInstanceNotFound = "Instance Not Found !";
constexpr const char* kAdsInstanceNotFound = "Ads Instance Not Found !";
constexpr const char* kBlankAdsInstanceNotFound = " Ads Instance Not Found !";

// The pointer test must come first: without a loaded record it stops the expression before
// RemoveAds is read.
bool adsRemoved() {
    return SaveData::Instance && SaveData::Instance->RemoveAds;
}

// The remote gates; without the switch component every switch allows.
bool remoteHidesAll() {
    const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance();
    return remote && remote->IsHideAd();
}

}  // namespace

void Trov_AdsManager::ShowInterstitial(PlaceholderName sequenceID, const std::string& SceneName) {
    sc::Engine* engine = onlineEngine();
    if (!engine) return;
    // The manager is looked up before RemoveAds is tested, so a missing manager is warned about
    // even when ads are removed.
    MyAdsManager* m = managerOrWarn(*engine, kInstanceNotFound);
    if (!m || adsRemoved()) return;
    // Returning here leaves the two banner flags below as the previous interstitial set them.
    if (!m->isInterstitialAdsLoaded()) {
        engine->log().info("interstitial not availabile");
        return;
    }
    engine->log().info("Show Ad Called ----------> Sequence ID : " +
                       PlaceholderNameText(sequenceID) + " | Scene : " + SceneName);
    const bool levelEnd =
        sequenceID == PlaceholderName::OnComplete || sequenceID == PlaceholderName::OnFailed;
    // The flags are opposites, so one banner kind follows the interstitial: OnFailed makes
    // levelEnd true, which gives small banner false and adaptive banner true. They must be set
    // before the show call, because they apply when that interstitial closes.
    m->isShowBannerAfterInterCallBack = !levelEnd;
    m->isShowAdaptiveAfterInterCallBack = levelEnd;
    m->ShowInterstitialAds();
}

bool Trov_AdsManager::IsVideoAvailable() {
    sc::Engine* engine = onlineEngine();
    if (!engine || remoteHidesAll()) return false;
    MyAdsManager* m = MyAdsManager::Instance(*engine);
    return m && m->IsRewardedVideoesAvailable();
}

// The action is moved on only when a manager was found. Otherwise it is destroyed unrun, and the
// caller gets no sign of it.
void Trov_AdsManager::ShowRewardedVideo(Action rewardedFuction) {
    if (MyAdsManager* m = onlineManager(kAdsInstanceNotFound))
        m->ShowRewardedVideo(std::move(rewardedFuction));
}

void Trov_AdsManager::ShowBanner() {
    sc::Engine* engine = onlineEngine();
    if (!engine) return;
    // These switches come before the manager look-up, so a banner turned off remotely ends here
    // without the missing-manager warning.
    if (const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance())
        if (!remote->CanShowBannerAd() || remote->IsHideAd()) return;
    MyAdsManager* m = managerOrWarn(*engine, kAdsInstanceNotFound);
    if (!m || adsRemoved()) return;
    engine->log().info("Show Banner Called ---------->");
    m->ShowPrimaryBanner();
}

// Tests neither the remote switches nor RemoveAds, so a banner already on screen can still be
// taken down once either forbids new ones. RemoveAdvertisements relies on this.
void Trov_AdsManager::HideBanner() {
    sc::Engine* engine = onlineEngine();
    if (!engine) return;
    MyAdsManager* m = managerOrWarn(*engine, kBlankAdsInstanceNotFound);
    if (!m) return;
    engine->log().info("Hide Banner Called ---------->");
    m->HidePrimaryBanner();
}

void Trov_AdsManager::RemoveAdvertisements() {
    // Asks for the manager also offline; hiding the banner then does nothing.
    sc::Engine* engine = runEngine();
    // The manager serves only as a test here; HideBanner looks it up again. When it is missing,
    // HideBanner is not reached and the warning appears once.
    if (engine && managerOrWarn(*engine, kBlankAdsInstanceNotFound)) HideBanner();
}

void Trov_AdsManager::ShowAdaptiveBanner() {
    sc::Engine* engine = onlineEngine();
    if (!engine) return;
    // The placement's own switch and the hide-all switch must both allow the banner.
    if (const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance())
        if (!remote->isShowAdaptive(PlaceholderName::adaptiveBanner) || remote->IsHideAd()) return;
    if (MyAdsManager* m = managerOrWarn(*engine, kAdsInstanceNotFound)) m->showAdaptiveBanner();
}

void Trov_AdsManager::HideAdaptiveBanner() {
    if (MyAdsManager* m = onlineManager(kAdsInstanceNotFound)) m->hideAdaptiveBanner();
}

bool Trov_AdsManager::IsRewardedInterstitialAvailble() {
    sc::Engine* engine = onlineEngine();
    if (!engine) return false;
    if (const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance()) {
        // Hide-all overrides the placement's switch, which is asked only when hide-all is off.
        if (remote->IsHideAd()) return false;
        if (!remote->isShowRewardInterstitial(PlaceholderName::RewardedInterstital)) return false;
    }
    MyAdsManager* m = MyAdsManager::Instance(*engine);
    return m && m->isRewardedInterstitialAdReady();
}

void Trov_AdsManager::ShowRewardedInterstitial(Action rewardedFuction, Action SkipFunction) {
    // With no connection or manager neither action runs. RewardPanel depends on knowing this:
    // after the call it checks both conditions itself and counts a failure as a skip.
    if (MyAdsManager* m = onlineManager(kAdsInstanceNotFound))
        m->ShowRewardedInterstitialAd(std::move(rewardedFuction), std::move(SkipFunction));
}

}  // namespace sitecrew
