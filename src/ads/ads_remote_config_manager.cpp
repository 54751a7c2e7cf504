/*
 * Keeps the ad switches in plain bool fields and moves their values between those fields, the
 * stored preferences and the remote configuration. One table ties each switch to its field and
 * keys, so the loops over the fetched switches need no code per switch. After start, a timed
 * sequence subscribes and fetches, then loads the stored values; a successful answer overwrites
 * the fields and is stored at once for the next run. The queries read only the fields, so their
 * answers can change when a fetch completes.
 */
#include "ads/ads_remote_config_manager.h"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/online/remote_config_service.h"
#include "platform/scene/engine.h"
#include "platform/services/preferences.h"

namespace sitecrew {

using Switch = AdsRemoteConfigManager::Switch;

// One row of the table that entry() indexes by switch; value() and field() reach the bool through
// the member pointer, the fetch and the preferences through the two keys.
struct AdsRemoteConfigManager::Entry {
    Switch which;
    const char* name;
    bool AdsRemoteConfigManager::*member;
    const char* remoteKey;  // null: not fetched
    const char* preferenceKey;
    // Passed to the preferences as the fallback for a key never written. It is 1 for each fetched
    // switch, so a first run without a remote answer turns those on.
    int preferenceDefault;
};

namespace {

// The 13 fetched switches, in the order they are applied, stored and read back.
constexpr std::array<Switch, 13> kFetched{
    Switch::BannerShow,     Switch::MainMenu, Switch::LevelSelection, Switch::LoadingScreen1,
    Switch::LoadingScreen2, Switch::Gameplay, Switch::OnPause,        Switch::OnComplete,
    Switch::OnFailed,       Switch::onReward, Switch::adaptiveBanner, Switch::rewardedInterstitial,
    Switch::appOpenAd,
};

}  // namespace

// The switch's number is the row index, with no search: BannerShow is row 0, MainMenu row 2. Rows
// must therefore stay in the order of the enumeration, and a new switch needs a row at the same
// position and a higher kSwitchCount; a misplaced row would read and store another switch's
// values.
const AdsRemoteConfigManager::Entry& AdsRemoteConfigManager::entry(Switch s) {
    using M = AdsRemoteConfigManager;
    // Keys are case-sensitive and, in places, spelt unlike the switch: keep them exactly.
    static const std::array<Entry, kSwitchCount> table{{
        {Switch::BannerShow, "BannerShow", &M::BannerShow, "BannerShow", "BannerShow", 1},
        {Switch::HideAllAds, "HideAllAds", &M::HideAllAds, nullptr, "HideAllAds", 0},
        {Switch::MainMenu, "MainMenu", &M::MainMenu, "MainMenu", "MainMenu", 1},
        {Switch::ModeSelection, "ModeSelection", &M::ModeSelection, nullptr, "ModeSelection", 1},
        {Switch::LevelSelection, "LevelSelection", &M::LevelSelection, "LevelSelection",
         "LevelSelection", 1},
        {Switch::PlayerSelection1, "PlayerSelection1", &M::PlayerSelection1, nullptr,
         "PlayerSelection", 1},
        {Switch::PlayerSelection2, "PlayerSelection2", &M::PlayerSelection2, nullptr,
         "PlayerSelection2", 1},
        {Switch::LoadingScreen1, "LoadingScreen1", &M::LoadingScreen1, "LoadingScreen1",
         "LoadingScreen1", 1},
        {Switch::LoadingScreen2, "LoadingScreen2", &M::LoadingScreen2, "LoadingScreen2",
         "LoadingScreen2", 1},
        {Switch::Gameplay, "Gameplay", &M::Gameplay, "Gameplay", "Gameplay", 1},
        {Switch::OnPause, "OnPause", &M::OnPause, "OnPause", "OnPause", 1},
        {Switch::OnComplete, "OnComplete", &M::OnComplete, "OnComplete", "OnComplete", 1},
        {Switch::OnFailed, "OnFailed", &M::OnFailed, "OnFailed", "OnFailed", 1},
        {Switch::onReward, "onReward", &M::onReward, "onReward", "onReward", 1},
        {Switch::adaptiveBanner, "adaptiveBanner", &M::adaptiveBanner, "adaptiveBanner",
         "AdaptiveBanner", 1},
        {Switch::appOpenAd, "appOpenAd", &M::appOpenAd, "AppOpenAd", "AppOpenAd", 1},
        {Switch::rewardedInterstitial, "rewardedInterstitial", &M::rewardedInterstitial,
         "RewardedInterstital", "RewardedInterstitial", 1},
        {Switch::MenuToPlayerSelectionLoading, "MenuToPlayerSelectionLoading",
         &M::MenuToPlayerSelectionLoading, nullptr, "MenuToPlayerSelectionLoading", 1},
        {Switch::PlayerSelectionToLevelSelectionLoading, "PlayerSelectionToLevelSelectionLoading",
         &M::PlayerSelectionToLevelSelectionLoading, nullptr,
         "PlayerSelectionToLevelSelectionLoading", 1},
        {Switch::LevelSelectionToCutSceneLoading, "LevelSelectionToCutSceneLoading",
         &M::LevelSelectionToCutSceneLoading, nullptr, "LevelSelectionToCutSceneLoading", 1},
        {Switch::ModeSelectionToLevelSelection, "ModeSelectionToLevelSelection",
         &M::ModeSelectionToLevelSelection, nullptr, "ModeSelectionToLevelSelection", 1},
        {Switch::OnlyBanner, "OnlyBanner", &M::OnlyBanner, nullptr, "OnlyBanner", 1},
        {Switch::CutSceneToGamePlay, "CutSceneToGamePlay", &M::CutSceneToGamePlay, nullptr,
         "CutSceneToGamePlay", 1},
    }};
    return table[static_cast<std::size_t>(s)];
}

AdsRemoteConfigManager* AdsRemoteConfigManager::Instance() {
    // A component marked as destroyed counts as none even while the handle still resolves, so a
    // later component can take its place in awake.
    AdsRemoteConfigManager* m = instance.get();
    return m && !m->isDestroyed() ? m : nullptr;
}

void AdsRemoteConfigManager::ResetClassState() {
    instance.reset();
}

const char* AdsRemoteConfigManager::PreferenceKey(Switch s) {
    return entry(s).preferenceKey;
}
const char* AdsRemoteConfigManager::RemoteKey(Switch s) {
    return entry(s).remoteKey;
}
const char* AdsRemoteConfigManager::SwitchName(Switch s) {
    return entry(s).name;
}

bool AdsRemoteConfigManager::value(Switch s) const {
    // The member selection binds tighter than ->*, so this applies the row's member pointer to
    // this object: for Switch::OnPause it reads OnPause.
    return this->*entry(s).member;
}
bool& AdsRemoteConfigManager::field(Switch s) {
    return this->*entry(s).member;
}

// --- queries ------------------------------------------------------------------------------------

bool AdsRemoteConfigManager::CanShowInterstitialAd(PlaceholderName placementID) const {
    // HideAllAds plays no part in the answer; IsHideAd reports it separately. With OnPause off,
    // the placement OnPause gives false, while AppOpenAd has no case and gives true.
    switch (placementID) {
        case PlaceholderName::MainMenu:
            return MainMenu;
        case PlaceholderName::LoadingScreen1:
            return LoadingScreen1;
        case PlaceholderName::LoadingScreen2:
            return LoadingScreen2;
        case PlaceholderName::Gameplay:
            return Gameplay;
        case PlaceholderName::OnPause:
            return OnPause;
        case PlaceholderName::OnComplete:
            return OnComplete;
        case PlaceholderName::OnFailed:
            return OnFailed;
        case PlaceholderName::onReward:
            return onReward;
        case PlaceholderName::adaptiveBanner:
            return adaptiveBanner;
        default:
            return true;  // LevelSelection is not looked up
    }
}

bool AdsRemoteConfigManager::isShowAdaptive(PlaceholderName id) const {
    return id == PlaceholderName::adaptiveBanner ? adaptiveBanner : true;
}

bool AdsRemoteConfigManager::isShowRewardInterstitial(PlaceholderName id) const {
    return id == PlaceholderName::RewardedInterstital ? rewardedInterstitial : true;
}

bool AdsRemoteConfigManager::isShowAppOpen() const {
    return appOpenAd;
}
bool AdsRemoteConfigManager::IsHideAd() const {
    return HideAllAds;
}
bool AdsRemoteConfigManager::CanShowRewardedInterstitial() const {
    return rewardedInterstitial;
}
bool AdsRemoteConfigManager::CanShowBannerAd() const {
    return BannerShow;
}

// --- stored preferences -------------------------------------------------------------------------

int AdsRemoteConfigManager::StoredValue(Switch s) const {
    const Entry& e = entry(s);
    return engine().preferences().getInt(e.preferenceKey, e.preferenceDefault);
}

void AdsRemoteConfigManager::SetStoredValue(Switch s, int value) {
    // Sets one value without calling save(); UpdateAdsPrefValues does that once, after its 13
    // writes.
    engine().preferences().setInt(entry(s).preferenceKey, value);
}

void AdsRemoteConfigManager::UpdateAdsPrefValues() {
    for (Switch s : kFetched)
        SetStoredValue(s, value(s) ? 1 : 0);
    // Written through at once: a run that ends abruptly still starts the next from these.
    engine().preferences().save();
}

void AdsRemoteConfigManager::UpdateAdsValuesToLastSaves() {
    // Replaces the scene's values: a fetched switch that is off in the scene but was never stored
    // becomes on, because its default is 1.
    for (Switch s : kFetched)
        field(s) = StoredValue(s) != 0;
}

// --- the fetch ----------------------------------------------------------------------------------

void AdsRemoteConfigManager::InitilizeAndFetch() {
    auto& service = engine().module<sc::RemoteConfigService>();
    // Subscribing twice would apply every answer twice.
    if (subscription_ == 0) {
        // The callback holds a handle instead of this, because an answer can come after the
        // component is gone; get() then yields null and the answer is dropped.
        sc::Handle<AdsRemoteConfigManager> self = handle<AdsRemoteConfigManager>();
        subscription_ =
            service.subscribeFetchCompleted(self, [self](const sc::ConfigResponse& response) {
                if (AdsRemoteConfigManager* m = self.get()) m->ApplyConfig(response);
            });
    }
    // Runs on each call, also when already subscribed, so calling the operation again asks for
    // fresh values.
    FetchConfiguration(engine());
}

void AdsRemoteConfigManager::FetchConfiguration(sc::Engine& engine) {
    // A fresh userAttribute and appAttribute: records without fields, so empty objects.
    engine.module<sc::RemoteConfigService>().fetchConfigs(nlohmann::json::object(),
                                                          nlohmann::json::object());
}

void AdsRemoteConfigManager::ApplyConfig(const sc::ConfigResponse& response) {
    // A failed fetch answers every key with its default (false): applying it would switch
    // every ad off and store that over the last fetched values. Only fetched values count.
    if (!response.fetched()) return;
    const auto& service = engine().module<sc::RemoteConfigService>();
    // A switch may be in kFetched only if its row has a remote key, as the key is used here
    // without a null test.
    for (Switch s : kFetched)
        field(s) = service.getBool(entry(s).remoteKey, false);
    UpdateAdsPrefValues();
}

// --- lifecycle ----------------------------------------------------------------------------------

void AdsRemoteConfigManager::awake() {
    // A second live component is not registered, yet its start still runs: it fetches for its own
    // fields and writes the same preference keys.
    if (!Instance()) instance = handle<AdsRemoteConfigManager>();
}

void AdsRemoteConfigManager::start() {
    startSequence(startUp());
}

sc::Sequence AdsRemoteConfigManager::startUp() {
    co_await sc::WaitRealSeconds{1.2f};
    InitilizeAndFetch();
    // If the answer arrives within these 0.2 s, ApplyConfig has already stored it, so the load
    // below reads the same values back. If it comes later, it overwrites the loaded ones. Either
    // way a successful fetch wins over older stored values.
    co_await sc::WaitRealSeconds{0.2f};
    UpdateAdsValuesToLastSaves();
}

void AdsRemoteConfigManager::onDestroy() {
    if (subscription_ == 0) return;
    // Looked up with a null test, so destruction also works when the engine has no such service at
    // that point.
    if (auto* service = engine().findModule<sc::RemoteConfigService>())
        service->unsubscribe(subscription_);
    subscription_ = 0;
}

}  // namespace sitecrew
