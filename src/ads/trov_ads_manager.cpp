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

sc::Engine* runEngine() {
    sc::App* app = GameRun::current();
    return app ? &app->engine() : nullptr;
}

bool internetReachable(const sc::Engine& engine) {
    return engine.application().internetReachability() != sc::Reachability::NotReachable;
}

// The registered manager or one found in the loaded scenes; null when absent. Valid for this
// call only.
MyAdsManager* manager(sc::Engine& engine) {
    return MyAdsManager::Instance(engine);
}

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
    sc::Engine* engine = runEngine();
    if (!engine || !internetReachable(*engine)) return;
    MyAdsManager* m = manager(*engine);
    if (!m) {
        engine->log().warning("Instance Not Found !");
        return;
    }
    if (adsRemoved()) return;
    if (!m->isInterstitialAdsLoaded()) {
        engine->log().info("interstitial not availabile");
        return;
    }
    engine->log().info("Show Ad Called ----------> Sequence ID : " +
                       PlaceholderNameText(sequenceID) + " | Scene : " + SceneName);
    const bool levelEnd =
        sequenceID == PlaceholderName::OnComplete || sequenceID == PlaceholderName::OnFailed;
    m->isShowBannerAfterInterCallBack = !levelEnd;
    m->isShowAdaptiveAfterInterCallBack = levelEnd;
    m->ShowInterstitialAds();
}

bool Trov_AdsManager::IsVideoAvailable() {
    sc::Engine* engine = runEngine();
    if (!engine || !internetReachable(*engine)) return false;
    if (remoteHidesAll()) return false;
    MyAdsManager* m = manager(*engine);
    return m && m->IsRewardedVideoesAvailable();
}

void Trov_AdsManager::ShowRewardedVideo(Action rewardedFuction) {
    sc::Engine* engine = runEngine();
    if (!engine || !internetReachable(*engine)) return;
    MyAdsManager* m = manager(*engine);
    if (!m) {
        engine->log().warning("Ads Instance Not Found !");
        return;
    }
    m->ShowRewardedVideo(std::move(rewardedFuction));
}

void Trov_AdsManager::ShowBanner() {
    sc::Engine* engine = runEngine();
    if (!engine || !internetReachable(*engine)) return;
    if (const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance())
        if (!remote->CanShowBannerAd() || remote->IsHideAd()) return;
    MyAdsManager* m = manager(*engine);
    if (!m) {
        engine->log().warning("Ads Instance Not Found !");
        return;
    }
    if (adsRemoved()) return;
    engine->log().info("Show Banner Called ---------->");
    m->ShowPrimaryBanner();
}

void Trov_AdsManager::HideBanner() {
    sc::Engine* engine = runEngine();
    if (!engine || !internetReachable(*engine)) return;
    MyAdsManager* m = manager(*engine);
    if (!m) {
        engine->log().warning(" Ads Instance Not Found !");
        return;
    }
    engine->log().info("Hide Banner Called ---------->");
    m->HidePrimaryBanner();
}

void Trov_AdsManager::RemoveAdvertisements() {
    sc::Engine* engine = runEngine();
    if (!engine) return;
    if (!manager(*engine)) {
        engine->log().warning(" Ads Instance Not Found !");
        return;
    }
    HideBanner();
}

void Trov_AdsManager::ShowAdaptiveBanner() {
    sc::Engine* engine = runEngine();
    if (!engine || !internetReachable(*engine)) return;
    if (const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance())
        if (!remote->isShowAdaptive(PlaceholderName::adaptiveBanner) || remote->IsHideAd()) return;
    MyAdsManager* m = manager(*engine);
    if (!m) {
        engine->log().warning("Ads Instance Not Found !");
        return;
    }
    m->showAdaptiveBanner();
}

void Trov_AdsManager::HideAdaptiveBanner() {
    sc::Engine* engine = runEngine();
    if (!engine || !internetReachable(*engine)) return;
    MyAdsManager* m = manager(*engine);
    if (!m) {
        engine->log().warning("Ads Instance Not Found !");
        return;
    }
    m->hideAdaptiveBanner();
}

bool Trov_AdsManager::IsRewardedInterstitialAvailble() {
    sc::Engine* engine = runEngine();
    if (!engine || !internetReachable(*engine)) return false;
    if (const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance()) {
        if (remote->IsHideAd()) return false;
        if (!remote->isShowRewardInterstitial(PlaceholderName::RewardedInterstital)) return false;
    }
    MyAdsManager* m = manager(*engine);
    return m && m->isRewardedInterstitialAdReady();
}

void Trov_AdsManager::ShowRewardedInterstitial(Action rewardedFuction, Action SkipFunction) {
    sc::Engine* engine = runEngine();
    if (!engine || !internetReachable(*engine)) return;
    MyAdsManager* m = manager(*engine);
    if (!m) {
        engine->log().warning("Ads Instance Not Found !");
        return;
    }
    m->ShowRewardedInterstitialAd(std::move(rewardedFuction), std::move(SkipFunction));
}

}  // namespace sitecrew
