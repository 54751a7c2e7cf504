// MyAdsManager: rewarded video (both networks) and rewarded interstitial (primary network).
//
// The caller's actions wait in the class-wide slots and run after short real-time delays from
// the networks' notifications. Whichever settling step runs first takes its own action, clears
// both slots and runs it, so a later step finds nothing: exactly one action runs per
// presentation of a rewarded interstitial.
#include <utility>

#include "ads/my_ads_manager.h"
#include "platform/online/primary_ad_network.h"
#include "platform/online/secondary_ad_network.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace sitecrew {

// The slot is emptied before the call, so an action that reaches the same slot again cannot run
// itself twice, and one that stores a new action there does not have it wiped on return. An empty
// slot is a no-op.
void MyAdsManager::runOnce(Action& slot) {
    Action action = std::move(slot);
    slot = nullptr;
    if (action) action();
}

// --- availability -------------------------------------------------------------------------

bool MyAdsManager::IsPrimaryRewardedVideoAvailable() const {
    return AdsForAboveThree && primaryRewardBasedVideo && primaryRewardBasedVideo->isLoaded();
}

// Looks only at the flag and the id; it does not ask the network whether a video has loaded.
bool MyAdsManager::isSecondaryVideoReady() const {
    return AdsForAboveThree && !secondaryRewardedId.empty();
}

bool MyAdsManager::isRewardedInterstitialAdReady() const {
    return isInternetAvailble() && rewardedInterstitialAd != nullptr;
}

// Follows the branches of ShowRewardedVideo: with AdsForAboveThree set only the two video networks
// count, even if a rewarded interstitial is held; that one counts only under AdsForThreeGB alone.
bool MyAdsManager::IsRewardedVideoesAvailable() const {
    if (!isInternetAvailble()) return false;
    if (AdsForAboveThree) return IsPrimaryRewardedVideoAvailable() || isSecondaryVideoReady();
    if (AdsForThreeGB) return rewardedInterstitialAd != nullptr;
    return false;
}

// --- loading the rewarded videos ----------------------------------------------------------

void MyAdsManager::RequestPrimaryRewardedVideo() {
    // Two guards cover two stages: the pending flag refuses repeats during the wait, when no
    // object exists yet, and the filled slot refuses them afterwards.
    if (!AdsForThreeGB || primaryRewardBasedVideo || rewardedVideoRequestPending_) return;
    startSequence(RequestPrimaryRewardedVideoSteps());
}

sc::Sequence MyAdsManager::RequestPrimaryRewardedVideoSteps() {
    rewardedVideoRequestPending_ = true;
    co_await constantDelay_Zero_Two;
    rewardedVideoRequestPending_ = false;
    // Looked at again because the slot may have been filled during the wait; that object is kept.
    if (primaryRewardBasedVideo) co_return;
    auto ad = engine().module<sc::PrimaryAdNetwork>().createRewardedVideo(primaryRewardedId);
    primaryRewardBasedVideo = ad;
    whileCurrent(primaryRewardBasedVideo, ad->loaded, &MyAdsManager::HandlePrimaryRewardedLoaded);
    whileCurrent(primaryRewardBasedVideo, ad->failedToLoad,
                 &MyAdsManager::HandlePrimaryRewardedFailedToLoad);
    whileCurrent(primaryRewardBasedVideo, ad->rewardEarned,
                 &MyAdsManager::HandlePrimaryEarnedReward);
    whileCurrent(primaryRewardBasedVideo, ad->dismissed,
                 &MyAdsManager::HandlePrimaryRewardedAdClosed);
    whileCurrent(primaryRewardBasedVideo, ad->failedToShow,
                 &MyAdsManager::HandlePrimaryRewardedAdFailedToShow);
    // Comes last so that the handlers are in place before any result can arrive.
    ad->load();
}

void MyAdsManager::delayLoadPrimaryVideo(float time) {
    startSequence(afterRealSeconds(time, [this] { RequestPrimaryRewardedVideo(); }));
}

void MyAdsManager::loadSecondaryRewardedVideo() {
    if (!AdsForAboveThree) return;
    engine().module<sc::SecondaryAdNetwork>().load(secondaryRewardedId,
                                                   handle<sc::SecondaryLoadListener>());
}

void MyAdsManager::delayLoadSecondaryVideo(float time) {
    startSequence(afterRealSeconds(time, [this] { loadSecondaryRewardedVideo(); }));
}

// --- showing a rewarded video -------------------------------------------------------------

void MyAdsManager::ShowRewardedVideo(Action rewardedFuction) {
    // Offline the new action is dropped without being stored, and an action already pending from
    // an earlier call is left as it is.
    if (!isInternetAvailble()) return;
    if (AdsForAboveThree) {
        onRewardedVideoAdsCompleteAction = nullptr;
        onRewardedVideoAdsCompleteAction = std::move(rewardedFuction);
        // The preferred network is tried first and the other stands in. For example, with the
        // primary preferred but not loaded, the secondary is shown if ready. Any priority other
        // than Primary puts the secondary first.
        const bool primaryFirst = adPriority == AdPriority::Primary;
        if (primaryFirst && IsPrimaryRewardedVideoAvailable()) {
            startSequence(ShowPrimaryRewardedVideo());
        } else if (isSecondaryVideoReady()) {
            startSequence(ShowSecondaryRewardedVideo());
        } else if (!primaryFirst && IsPrimaryRewardedVideoAvailable()) {
            startSequence(ShowPrimaryRewardedVideo());
        } else {
            // Nothing to show: the action stays pending, loads are asked for.
            delayLoadPrimaryVideo(primaryFirst ? 0.3f : 0.6f);
            // The preferred network's load starts after 0.3 s and the other's after 0.6 s.
            delayLoadSecondaryVideo(primaryFirst ? 0.6f : 0.3f);
        }
        return;
    }
    if (!AdsForThreeGB) {
        engine().log().info("no video ad to show");
        return;
    }
    if (isInternetAvailble() && rewardedInterstitialAd) {
        // Read and cleared by onRewardedInterstitialCompleteEventDelayed, which then brings the
        // small banner back. Callers that use ShowRewardedInterstitialAd directly do not set it.
        isShowBannerAfterRewardedInter = true;
        // The skip action lives in a class-wide slot: it must not hold the manager itself.
        auto manager = handle<MyAdsManager>();
        // Skipping pays nothing: the skip action only empties both slots.
        ShowRewardedInterstitialAd(std::move(rewardedFuction), [manager] {
            if (MyAdsManager* m = manager.get()) m->unloadingActionsOnSKip();
        });
    }
}

sc::Sequence MyAdsManager::ShowPrimaryRewardedVideo() {
    HidePrimaryBanner();
    if (isAdaptiveBannerShowing) hideAdaptiveBanner();
    co_await constantDelay_Zero_Two;
    // Checked again because the state can change during the wait. If the video is no longer
    // available, a new one is requested instead, which has an effect only when the slot is empty,
    // and the caller's action stays pending.
    if (IsPrimaryRewardedVideoAvailable()) {
        primaryRewardBasedVideo->show();
        co_return;
    }
    co_await constantDelay_Zero_Two;
    RequestPrimaryRewardedVideo();
}

sc::Sequence MyAdsManager::ShowSecondaryRewardedVideo() {
    HidePrimaryBanner();
    if (isAdaptiveBannerShowing) hideAdaptiveBanner();
    co_await constantDelay_Zero_Two;
    auto& secondary = engine().module<sc::SecondaryAdNetwork>();
    if (secondary.isShowing()) co_return;  // a repeated request: the ad is already on screen
    // The outcome goes to this object through its SecondaryShowListener side, not through
    // subscriptions as with the primary network.
    secondary.show(secondaryRewardedId, handle<sc::SecondaryShowListener>());
}

// --- paying and clearing the rewarded-video action ----------------------------------------

void MyAdsManager::delayRewardOnComplete(float time) {
    // Captures nothing, as the slot belongs to the class. The slot is read when the wait ends, so
    // the action that runs is the one stored at that moment.
    startSequence(afterRealSeconds(time, [] { runOnce(onRewardedVideoAdsCompleteAction); }));
}

void MyAdsManager::delayUnloadCompleteAction(float time) {
    startSequence(afterRealSeconds(time, [] { onRewardedVideoAdsCompleteAction = nullptr; }));
}

void MyAdsManager::HandlePrimaryRewardedLoaded() {}

void MyAdsManager::HandlePrimaryRewardedFailedToLoad(const sc::AdError&) {
    ++primaryVedioCheckCount;
    // Failures one and two each lead to a retry; from the third on there is none.
    // HandlePrimaryRewardedLoaded does not reset the count.
    if (primaryVedioCheckCount <= 2) {
        // The failed object goes, or the retry (which needs an empty slot) would do nothing.
        discard(primaryRewardBasedVideo);
        delayLoadPrimaryVideo(0.6f);
    }
}

void MyAdsManager::HandlePrimaryEarnedReward(const sc::AdReward&) {
    delayRewardOnComplete(0.2f);
    // This load takes effect only if the slot is empty by then; DelayDestoryPrimaryVideo empties
    // it after the ad closes.
    delayLoadPrimaryVideo(1.0f);
}

// Leaves the caller's action alone, since a reward earned just before closing may still be waiting
// out its 0.2 s. The small banner returns only when the adaptive one is not showing.
void MyAdsManager::HandlePrimaryRewardedAdClosed() {
    startSequence(DelayDestoryPrimaryVideo());
    if (!isAdaptiveBannerShowing) startSequence(ShowBannerRountine());
}

sc::Sequence MyAdsManager::DelayDestoryPrimaryVideo() {
    co_await constantDelay_Zero_Two;
    discard(primaryRewardBasedVideo);
}

void MyAdsManager::HandlePrimaryRewardedAdFailedToShow(const sc::AdError&) {
    // The action is dropped without being run: an ad that was not shown pays nothing.
    delayUnloadCompleteAction(0.5f);
    if (!isAdaptiveBannerShowing) startSequence(ShowBannerRountine());
}

// --- rewarded interstitial ----------------------------------------------------------------

void MyAdsManager::RequestPrimaryRewardedInterstitial() {
    if (!AdsForThreeGB) return;
    discard(rewardedInterstitialAd);
    startSequence(RequestPrimaryRewardedInterstitialSteps());
}

sc::Sequence MyAdsManager::RequestPrimaryRewardedInterstitialSteps() {
    // The latest request wins. If requests 1 and 2 start within one wait, request 1 wakes, sees 2
    // and stops. The same number is checked again when the load answers, so a late result of an
    // older request cannot fill the slot.
    const int request = ++rewardedInterstitialRequest_;
    co_await constantDelay_Zero_Two;
    if (request != rewardedInterstitialRequest_) co_return;  // a later request took over
    engine().module<sc::PrimaryAdNetwork>().loadRewardedInterstitial(
        primaryRewardedInterstitalId, self(),
        [this, request](std::shared_ptr<sc::FullScreenAd> ad, std::optional<sc::AdError> error) {
            if (request == rewardedInterstitialRequest_) adLoadCallback(std::move(ad), error);
        });
}

void MyAdsManager::adLoadCallback(std::shared_ptr<sc::FullScreenAd> ad,
                                  std::optional<sc::AdError> error) {
    if (!error && ad) rewardedInterstitialAd = std::move(ad);
}

void MyAdsManager::RewardedInterstitialDelayLoad(float time) {
    startSequence(afterRealSeconds(time, [this] { RequestPrimaryRewardedInterstitial(); }));
}

// Both slots are overwritten together, so actions left from an earlier request are lost unrun and
// cannot mix with the new pair.
void MyAdsManager::ShowRewardedInterstitialAd(Action RewardFuction, Action skipFunction) {
    HidePrimaryBanner();
    if (isAdaptiveBannerShowing) hideAdaptiveBanner();
    onRewardedInterstitialCompleteAction = nullptr;
    onRewardedInterstitialSkipAction = nullptr;
    onRewardedInterstitialCompleteAction = std::move(RewardFuction);
    onRewardedInterstitialSkipAction = std::move(skipFunction);
    startSequence(ShowRewardedInterstitialSteps());
}

sc::Sequence MyAdsManager::ShowRewardedInterstitialSteps() {
    co_await constantDelay_Zero_Two;
    // Nothing to show: both actions stay pending. An ad already on screen (a request repeated
    // while it shows) is not shown again: that would fail and run the skip action for an ad the
    // player is watching; its own settling runs the new actions instead.
    if (!rewardedInterstitialAd || rewardedInterstitialAd->isShowing()) co_return;
    sc::FullScreenAd& ad = *rewardedInterstitialAd;
    // Subscribed once per object: a second show of the same object must not double them.
    ad.rewardEarned.clear();
    ad.failedToShow.clear();
    ad.presented.clear();
    ad.dismissed.clear();
    ad.paid.clear();
    ad.failedToShow.subscribe(self(), [this](const sc::AdError& e) { HandleAdFailedToPresent(e); });
    ad.presented.subscribe(self(), [this] { HandleAdDidPresent(); });
    ad.dismissed.subscribe(self(), [this] { HandleAdDidDismiss(); });
    ad.paid.subscribe(self(), [this](const sc::AdValue& v) { HandleRewardedPaidEvent(v); });
    // The reward comes through this callback, so rewardEarned is cleared above but not subscribed
    // to here.
    ad.show(self(), [this](const sc::AdReward& r) { userEarnedRewardCallback(r); });
}

// The reward waits 0.1 s and a skip 0.2 s, so the reward wins when both arrive together. With both
// at time 0, the reward step runs at 0.1 and clears the skip action; the skip step at 0.2 finds
// nothing to run.
void MyAdsManager::userEarnedRewardCallback(const sc::AdReward&) {
    if (onRewardedInterstitialCompleteAction)
        startSequence(onRewardedInterstitialCompleteEventDelayed(0.1f));
}

sc::Sequence MyAdsManager::onRewardedInterstitialCompleteEventDelayed(float time) {
    co_await sc::WaitRealSeconds{time};
    if (onRewardedInterstitialCompleteAction) {
        onRewardedInterstitialSkipAction = nullptr;
        runOnce(onRewardedInterstitialCompleteAction);
    }
    if (isShowBannerAfterRewardedInter) {
        startSequence(ShowBannerRountine());
        isShowBannerAfterRewardedInter = false;
    }
    // Clean-up and reload follow whether or not an action ran. If the skip step also runs, a
    // second reload is asked for, and the request number lets the later one take over.
    unloadRewardedInterstitialAction(0.2f);
    RewardedInterstitialDelayLoad(0.6f);
}

void MyAdsManager::HandleAdDidDismiss() {
    // After a settled reward the slot is already empty, so dismissal starts no skip step.
    if (onRewardedInterstitialSkipAction)
        startSequence(onRewardedInterstitialSkippedEventDelayed(0.2f));
}

void MyAdsManager::HandleAdFailedToPresent(const sc::AdError&) {
    ++rewardedInterstitialRequestCount;
    // The first three failures run the skip action and ask for a new ad; later ones are only
    // logged.
    if (rewardedInterstitialRequestCount <= 3)
        startSequence(onRewardedInterstitialSkippedEventDelayed(0.2f));
    engine().log().info("Rewarded interstitial ad has failed to present.");
}

sc::Sequence MyAdsManager::onRewardedInterstitialSkippedEventDelayed(float time) {
    co_await sc::WaitRealSeconds{time};
    if (onRewardedInterstitialSkipAction) {
        // Emptied before the skip action runs, so a reward step that wakes later cannot pay as
        // well.
        onRewardedInterstitialCompleteAction = nullptr;
        runOnce(onRewardedInterstitialSkipAction);
    }
    unloadRewardedInterstitialAction(0.2f);
    RewardedInterstitialDelayLoad(0.6f);
}

void MyAdsManager::unloadRewardedInterstitialAction(float time) {
    startSequence(afterRealSeconds(time, [] {
        onRewardedInterstitialCompleteAction = nullptr;
        onRewardedInterstitialSkipAction = nullptr;
    }));
}

void MyAdsManager::unloadingActionsOnSKip() {
    // Even with a time of 0 the slots are emptied by a started sequence, not by a direct
    // assignment here.
    unloadRewardedInterstitialAction(0);
}

void MyAdsManager::HandleAdDidPresent() {
    engine().log().info("Rewarded interstitial ad has presented.");
}

void MyAdsManager::HandleRewardedPaidEvent(const sc::AdValue&) {
    engine().log().info("Rewarded interstitial ad has received a paid event.");
}

}  // namespace sitecrew
