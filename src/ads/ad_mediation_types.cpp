/*
 * Makes MyAdsManager usable by name: its enumerations, settings and callable operations go into
 * the type registry, and a function is added that describes a live manager as JSON. Everything
 * hangs on one entry point, registerAdMediationTypes, which hands over member and function
 * pointers. The JSON function is stored there and runs later, when it is given a manager; it then
 * passes the manager's ad objects through two small helpers. The manager's state is partly per
 * object and partly static, and the JSON mixes both.
 */
#include "ads/ad_mediation_types.h"

#include <nlohmann/json.hpp>

#include "ads/my_ads_manager.h"
#include "core/game_run.h"
#include "platform/data/type_registry.h"
#include "platform/online/primary_ad_network.h"
#include "platform/services/class_state.h"

namespace sitecrew {

namespace {

// An ad that does not exist becomes JSON null, which keeps it apart from one that exists but has
// not loaded, where "loaded" is false.
nlohmann::json adState(const std::shared_ptr<sc::FullScreenAd>& ad) {
    if (!ad) return nullptr;
    // Each inner pair starts with a string, so nlohmann builds an object from the list rather than
    // an array.
    return {{"unit", ad->unitId()}, {"loaded", ad->isLoaded()}, {"showing", ad->isShowing()}};
}

// Follows adState in giving null for a missing banner, and adds size and place. The position goes
// through sc::toString, so it appears as text and not as a number.
nlohmann::json bannerState(const std::shared_ptr<sc::BannerAd>& b) {
    if (!b) return nullptr;
    return {{"unit", b->unitId()},        {"loaded", b->isLoaded()},
            {"shown", b->isShown()},      {"width", b->size().width},
            {"height", b->size().height}, {"position", sc::toString(b->position())}};
}

}  // namespace

// Call this before loading data that names these types. The install call and the registry calls
// run again on each call; only the class-state hook is held to a single run.
void registerAdMediationTypes() {
    // Instance() looks for a manager in the current run's scenes.
    GameRun::install();
    // A static local is initialised once, however often the function is called, so the reset hook
    // is added a single time. ResetClassState is only handed over here, not run.
    static const bool stateAdded = [] {
        sc::classState::add("MyAdsManager", &MyAdsManager::ResetClassState);
        return true;
    }();
    (void)stateAdded;

    auto& r = sc::TypeRegistry::instance();
    // The strings are what data uses to pick a value, as "Forward" does for Drive in the scene
    // benchmark. Renaming an enumerator is harmless while its string stays; changing the string
    // breaks data that holds the old one.
    r.enumeration<AdType>("AdType", {{"TestAds", AdType::TestAds}, {"LiveAds", AdType::LiveAds}});
    r.enumeration<AdPriority>(
        "AdPriority", {{"Primary", AdPriority::Primary}, {"Secondary", AdPriority::Secondary}});
    r.enumeration<adaptiveBanner>("adaptiveBanner", {{"Adaptive", adaptiveBanner::Adaptive},
                                                     {"Banner", adaptiveBanner::Banner}});
    using P = sc::AdPosition;
    // Only the values listed have a name in the registry, so a value added to sc::AdPosition needs
    // a pair here before data can use it.
    r.enumeration<sc::AdPosition>("AdPosition", {{"Top", P::Top},
                                                 {"Bottom", P::Bottom},
                                                 {"TopLeft", P::TopLeft},
                                                 {"TopRight", P::TopRight},
                                                 {"BottomLeft", P::BottomLeft},
                                                 {"BottomRight", P::BottomRight},
                                                 {"Center", P::Center}});
    using O = sc::ScreenOrientation;
    r.enumeration<sc::ScreenOrientation>("ScreenOrientation",
                                         {{"Portrait", O::Portrait},
                                          {"PortraitUpsideDown", O::PortraitUpsideDown},
                                          {"LandscapeLeft", O::LandscapeLeft},
                                          {"LandscapeRight", O::LandscapeRight}});

    using M = MyAdsManager;
    // Fields are values that data can set, ops are methods that it can call by name. The strings
    // repeat the members' spelling letter for letter, so data must write "primaryInterstitalId"
    // and "unloadingActionsOnSKip" exactly so. An op given as a plain member pointer must not be
    // overloaded, or the compiler cannot tell which function is meant.
    r.component<MyAdsManager>()
        .field("adType", &M::adType)
        .field("adPriority", &M::adPriority)
        .field("bannerPosition", &M::bannerPosition)
        .field("primaryRewardedId", &M::primaryRewardedId)
        .field("primaryRewardedInterstitalId", &M::primaryRewardedInterstitalId)
        .field("primaryBannerId", &M::primaryBannerId)
        .field("primaryBannerId_Two_Gb", &M::primaryBannerId_Two_Gb)
        .field("primaryInterstitalId", &M::primaryInterstitalId)
        .field("primaryInterstitalId_Two_Gb", &M::primaryInterstitalId_Two_Gb)
        .field("primaryAdaptiveId", &M::primaryAdaptiveId)
        .field("primaryAdaptiveTwoGb", &M::primaryAdaptiveTwoGb)
        .field("adaptiveBannerPosition", &M::adaptiveBannerPosition)
        .field("_BannerType", &M::_BannerType)
        .field("primaryOpenAppAdsId", &M::primaryOpenAppAdsId)
        .field("appOpenOrientation", &M::appOpenOrientation)
        .field("secondaryId", &M::secondaryId)
        .field("secondaryInterstitalId", &M::secondaryInterstitalId)
        .field("secondaryRewardedId", &M::secondaryRewardedId)
        .op("ShowInterstitialAds", &M::ShowInterstitialAds)
        .op("RequestPrimaryInterstitial", &M::RequestPrimaryInterstitial)
        .op("DelayRequestPrimaryInterstitial", &M::DelayRequestPrimaryInterstitial)
        .op("ShowPrimaryInterstitial", &M::ShowPrimaryInterstitial)
        .op("ShowSecondaryInterstitial", &M::ShowSecondaryInterstitial)
        .op("loadSecondaryInterstitial", &M::loadSecondaryInterstitial)
        .op("delayLoadSecondaryInterstitial", &M::delayLoadSecondaryInterstitial)
        .op("RequestPrimaryRewardedVideo", &M::RequestPrimaryRewardedVideo)
        .op("loadSecondaryRewardedVideo", &M::loadSecondaryRewardedVideo)
        .op("RequestPrimaryRewardedInterstitial", &M::RequestPrimaryRewardedInterstitial)
        .op("unloadingActionsOnSKip", &M::unloadingActionsOnSKip)
        .op("ShowPrimaryBanner", &M::ShowPrimaryBanner)
        .op("HidePrimaryBanner", &M::HidePrimaryBanner)
        .op("RequestCallPrimaryBanner", &M::RequestCallPrimaryBanner)
        .op("delayRequestBanner", &M::delayRequestBanner)
        .op("showAdaptiveBanner", &M::showAdaptiveBanner)
        .op("hideAdaptiveBanner", &M::hideAdaptiveBanner)
        .op("RequestAdaptiveBanner", &M::RequestAdaptiveBanner)
        .op("LoadOpenAppAd", &M::LoadOpenAppAd)
        .op("ShowOpenAppAdIfAvailable", &M::ShowOpenAppAdIfAvailable)
        .state([](const MyAdsManager& m) {
            // "registered" compares addresses, so of two managers at most one reports true. The
            // entries read through M:: are static and come out the same for each manager; those
            // read through m belong to the one passed in. Callbacks cannot be written as JSON, so
            // only whether one is set is reported. A missing ad gives null, but a missing banner
            // screen object gives an empty path. Each entry must stay a pair led by a string, or
            // nlohmann would turn the whole list into an array.
            return nlohmann::json{
                {"registered", M::instance.get() == &m},
                {"AdsForThreeGB", M::AdsForThreeGB},
                {"AdsForAboveThree", M::AdsForAboveThree},
                {"onRewardedVideoAdsCompleteAction",
                 static_cast<bool>(M::onRewardedVideoAdsCompleteAction)},
                {"onRewardedInterstitialCompleteAction",
                 static_cast<bool>(M::onRewardedInterstitialCompleteAction)},
                {"onRewardedInterstitialSkipAction",
                 static_cast<bool>(M::onRewardedInterstitialSkipAction)},
                {"primaryInterstitial", adState(m.primaryInterstitial)},
                {"primaryBannerView", bannerState(m.primaryBannerView)},
                {"adaptiveBannerView", bannerState(m.adaptiveBannerView)},
                {"primaryRewardBasedVideo", adState(m.primaryRewardBasedVideo)},
                {"rewardedInterstitialAd", adState(m.rewardedInterstitialAd)},
                {"primaryOpenAppAd", adState(m.primaryOpenAppAd)},
                {"isShowBannerAfterInterCallBack", m.isShowBannerAfterInterCallBack},
                {"isShowAdaptiveAfterInterCallBack", m.isShowAdaptiveAfterInterCallBack},
                {"isShowBannerAfterRewardedInter", m.isShowBannerAfterRewardedInter},
                {"isBannerShowing", m.isBannerShowing},
                {"isAdaptiveBannerShowing", m.isAdaptiveBannerShowing},
                {"isShowingAd", m.isShowingAd},
                {"simpleBanner", m.simpleBanner ? m.simpleBanner->path() : ""},
                {"adaptiveBannerScreen",
                 m.adaptiveBannerScreen ? m.adaptiveBannerScreen->path() : ""},
                {"interRecheckCounter", m.interRecheckCounter},
                {"secondaryInterstitialLoadCount", m.secondaryInterstitialLoadCount},
                {"secondaryVideoLoadCount", m.secondaryVideoLoadCount},
                {"bannerRecheckCounter", m.bannerRecheckCounter},
                {"adaptiveCount", m.adaptiveCount},
                {"appOpenAdLoadCount", m.appOpenAdLoadCount},
                {"primaryVedioCheckCount", m.primaryVedioCheckCount},
                {"rewardedInterstitialRequestCount", m.rewardedInterstitialRequestCount}};
        });
}

}  // namespace sitecrew
