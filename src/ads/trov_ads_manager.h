#pragma once
// Trov_AdsManager: the one door through which the game's screens ask for ads. Static operations,
// no state of its own; callable from the first frame of any scene.
//
// Each operation tests its gates in a fixed order and forwards to the mediation manager
// (MyAdsManager) only when all pass; the first gate that fails ends it (a show or hide does
// nothing, a query answers false):
//
//   operation                       gates, in order ((W) warns, (L) logs when it fails)
//   ShowInterstitial                internet, manager (W), RemoveAds, interstitial loaded (L)
//   IsVideoAvailable                internet, HideAllAds, manager, video available
//   ShowRewardedVideo               internet, manager (W)
//   ShowBanner                      internet, BannerShow and HideAllAds, manager (W), RemoveAds
//   HideBanner                      internet, manager (W)
//   RemoveAdvertisements            manager (W), then HideBanner with its gates
//   ShowAdaptiveBanner              internet, adaptiveBanner and HideAllAds, manager (W)
//   HideAdaptiveBanner              internet, manager (W)
//   IsRewardedInterstitialAvailble  internet, HideAllAds, rewardedInterstitial, manager, ready
//   ShowRewardedInterstitial        internet, manager (W)
//
// - internet: the device's reachability is anything but none, read afresh on every call.
// - remote switches: those of AdsRemoteConfigManager::Instance(). Without that component the
//   remote gates are skipped (every switch allows), for the two queries as for the banners.
// - manager: MyAdsManager::Instance(engine) (the registered one, or one found in the loaded
//   scenes) is present and not destroyed. Queries answer false without a log line.
// - RemoveAds: the flag of SaveData::Instance; with no record loaded it reads as clear.
// The adaptive banner, rewarded videos and rewarded interstitials are not gated by RemoveAds.
//
// Which run: the operations work in the current run of the app (core/game_run.h), the same one
// Trov_SaveLoad writes into: its engine's reachability, log and scenes. With no run (no App
// alive) every operation does nothing and every query answers false.
#include <functional>
#include <string>

#include "ads/placeholder_name.h"

namespace sitecrew {

class Trov_AdsManager {
public:
    using Action = std::function<void()>;

    // Shows an interstitial at a placement; SceneName serves only the log line. Sets the
    // manager's banner-after-close flags first: OnComplete and OnFailed bring up the adaptive
    // banner when the interstitial closes, every other placement the small banner.
    static void ShowInterstitial(PlaceholderName sequenceID, const std::string& SceneName);
    static bool IsVideoAvailable();
    // Runs rewardedFuction once when the reward is earned.
    static void ShowRewardedVideo(Action rewardedFuction);
    static void ShowBanner();
    // Offline this does nothing: a showing banner stays on screen.
    static void HideBanner();
    // For a player who just gained the remove-ads entitlement: hides the small banner (not the
    // adaptive one); the saved flag is the caller's (Helper::RemoveAds).
    static void RemoveAdvertisements();
    static void ShowAdaptiveBanner();
    static void HideAdaptiveBanner();
    static bool IsRewardedInterstitialAvailble();
    // After a presentation exactly one of the two actions runs. Not gated by the remote
    // switches: callers ask IsRewardedInterstitialAvailble first.
    static void ShowRewardedInterstitial(Action rewardedFuction, Action SkipFunction);

    Trov_AdsManager() = delete;
};

}  // namespace sitecrew
