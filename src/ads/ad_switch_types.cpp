/*
 * Describes the ad switch types to the scene type registry, so that scenes can set their fields
 * and call their operations by name. One function does it all: it installs the current run, adds
 * the reset of the class-wide Instance handle, then registers the placeholder enumeration, the
 * switch component and the enable/disable handler. It may run repeatedly: a static flag guards the
 * reset, while the registry calls are made again each time.
 */
#include "ads/ad_switch_types.h"

#include <nlohmann/json.hpp>

#include "ads/ads_remote_config_manager.h"
#include "ads/enable_disable_event_handler.h"
#include "ads/placeholder_name.h"
#include "core/game_run.h"
#include "platform/data/type_registry.h"
#include "platform/services/class_state.h"

namespace sitecrew {

void registerAdSwitchTypes() {
    // The facade works in the current run.
    GameRun::install();
    // Registrations run at every App's creation; the reset is added once.
    static const bool stateAdded = [] {
        // The reset empties the Instance handle, so the first component to awake in the next run
        // can register itself.
        sc::classState::add("AdsRemoteConfigManager.Instance",
                            &AdsRemoteConfigManager::ResetClassState);
        return true;
    }();
    (void)stateAdded;

    auto& r = sc::TypeRegistry::instance();
    using P = PlaceholderName;
    // The strings are spelt exactly as the enumerators, RewardedInterstital included; a corrected
    // spelling here would no longer match data that uses the present one.
    r.enumeration<PlaceholderName>("PlaceholderName",
                                   {{"MainMenu", P::MainMenu},
                                    {"LevelSelection", P::LevelSelection},
                                    {"LoadingScreen1", P::LoadingScreen1},
                                    {"LoadingScreen2", P::LoadingScreen2},
                                    {"Gameplay", P::Gameplay},
                                    {"OnPause", P::OnPause},
                                    {"OnComplete", P::OnComplete},
                                    {"OnFailed", P::OnFailed},
                                    {"onReward", P::onReward},
                                    {"adaptiveBanner", P::adaptiveBanner},
                                    {"RewardedInterstital", P::RewardedInterstital},
                                    {"AppOpenAd", P::AppOpenAd}});

    using M = AdsRemoteConfigManager;
    // The switches are private members; the class names this function as a friend, which is what
    // allows the member pointers here and the read of subscription_ below. A switch added to the
    // class needs its own line to be settable from a scene.
    r.component<AdsRemoteConfigManager>()
        .field("BannerShow", &M::BannerShow)
        .field("HideAllAds", &M::HideAllAds)
        .field("MainMenu", &M::MainMenu)
        .field("ModeSelection", &M::ModeSelection)
        .field("LevelSelection", &M::LevelSelection)
        .field("PlayerSelection1", &M::PlayerSelection1)
        .field("PlayerSelection2", &M::PlayerSelection2)
        .field("LoadingScreen1", &M::LoadingScreen1)
        .field("LoadingScreen2", &M::LoadingScreen2)
        .field("Gameplay", &M::Gameplay)
        .field("OnPause", &M::OnPause)
        .field("OnComplete", &M::OnComplete)
        .field("OnFailed", &M::OnFailed)
        .field("onReward", &M::onReward)
        .field("adaptiveBanner", &M::adaptiveBanner)
        .field("appOpenAd", &M::appOpenAd)
        .field("rewardedInterstitial", &M::rewardedInterstitial)
        .field("MenuToPlayerSelectionLoading", &M::MenuToPlayerSelectionLoading)
        .field("PlayerSelectionToLevelSelectionLoading", &M::PlayerSelectionToLevelSelectionLoading)
        .field("LevelSelectionToCutSceneLoading", &M::LevelSelectionToCutSceneLoading)
        .field("ModeSelectionToLevelSelection", &M::ModeSelectionToLevelSelection)
        .field("OnlyBanner", &M::OnlyBanner)
        .field("CutSceneToGamePlay", &M::CutSceneToGamePlay)
        .op("InitilizeAndFetch", &M::InitilizeAndFetch)
        .op("UpdateAdsPrefValues", &M::UpdateAdsPrefValues)
        .op("UpdateAdsValuesToLastSaves", &M::UpdateAdsValuesToLastSaves)
        .state([](const M& m) {
            // isInstance is false for a second live component, since awake leaves the first one
            // registered. subscribed turns true in InitilizeAndFetch, 1.2 s after start unless the
            // operation is called sooner, and false again in onDestroy.
            return nlohmann::json{{"isInstance", M::Instance() == &m},
                                  {"subscribed", m.subscription_ != 0}};
        });

    r.component<EnableDisableEventHandler>()
        .field("onEnableEvent", &EnableDisableEventHandler::onEnableEvent)
        .field("onDisableEvent", &EnableDisableEventHandler::onDisableEvent)
        .op("HideBanner", &EnableDisableEventHandler::HideBanner)
        .op("ShowBanner", &EnableDisableEventHandler::ShowBanner);
}

}  // namespace sitecrew
