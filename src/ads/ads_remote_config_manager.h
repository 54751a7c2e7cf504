#pragma once
// AdsRemoteConfigManager: the switches that turn ad formats and placements on and off.
//
// A switch's value comes, over time, from the scene (its field), then the stored preferences,
// then the remote-configuration service:
//   start + 1.2 s (real time)  subscribe to the service's fetch-completed event and fetch
//   start + 1.4 s              the 13 fetched switches read their stored preferences (1, that
//                              is true, for a key never stored)
//   fetch completed            a fetch that brought the remote values overwrites the 13
//                              switches (a key the service lacks reads false) and stores them
// The ten switches that are not fetched keep their scene values for the component's lifetime.
// A fetch that failed (no network, server error) changes nothing: the stored values, the last
// ones fetched, stay in force, and they are never overwritten with "off".
//
// Stored values are integers: 0 is false, any other value true; a switch is written back as 1
// or 0. Keys differ from the switch names in places (see the table in the .cpp):
// rewardedInterstitial is fetched as "RewardedInterstital" but stored as "RewardedInterstitial",
// adaptiveBanner is stored as "AdaptiveBanner", PlayerSelection1 as "PlayerSelection".
//
// The first component created becomes Instance; a second live one neither replaces it nor is
// destroyed. The component does not persist across scene loads by itself (it rides on the ad
// manager's persistent object). Instance is class-wide state, reset for each run of the app.
#include <cstdint>

#include "ads/placeholder_name.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"

namespace sc {
class Engine;
struct ConfigResponse;
}  // namespace sc

namespace sitecrew {

class AdsRemoteConfigManager : public sc::Component {
public:
    // The switches, in declaration order.
    enum class Switch : std::int32_t {
        BannerShow,
        HideAllAds,
        MainMenu,
        ModeSelection,
        LevelSelection,
        PlayerSelection1,
        PlayerSelection2,
        LoadingScreen1,
        LoadingScreen2,
        Gameplay,
        OnPause,
        OnComplete,
        OnFailed,
        onReward,
        adaptiveBanner,
        appOpenAd,
        rewardedInterstitial,
        MenuToPlayerSelectionLoading,
        PlayerSelectionToLevelSelectionLoading,
        LevelSelectionToCutSceneLoading,
        ModeSelectionToLevelSelection,
        OnlyBanner,
        CutSceneToGamePlay,
    };
    static constexpr int kSwitchCount = 23;

    // The registered component, or null (none yet, or it was destroyed). Valid for the current
    // call only.
    static AdsRemoteConfigManager* Instance();
    static inline sc::Handle<AdsRemoteConfigManager> instance;
    static void ResetClassState();

    // The attribute records handed to the fetch (no fields).
    struct userAttribute {};
    struct appAttribute {};

    // --- queries ------------------------------------------------------------------------------
    // The placement's switch for MainMenu, LoadingScreen1/2, Gameplay, OnPause, OnComplete,
    // OnFailed, onReward, adaptiveBanner; true for any other value (LevelSelection included).
    bool CanShowInterstitialAd(PlaceholderName placementID) const;
    // adaptiveBanner: the switch adaptiveBanner; any other value: true.
    bool isShowAdaptive(PlaceholderName id) const;
    // RewardedInterstital: the switch rewardedInterstitial; any other value: true.
    bool isShowRewardInterstitial(PlaceholderName id) const;
    bool isShowAppOpen() const;
    bool IsHideAd() const;
    bool CanShowRewardedInterstitial() const;
    bool CanShowBannerAd() const;

    // --- the fetch ----------------------------------------------------------------------------
    // Subscribes ApplyConfig to the fetch-completed event (once), then fetches.
    void InitilizeAndFetch();
    // Asks the run's remote-configuration service for the configuration.
    static void FetchConfiguration(sc::Engine& engine);
    // The fetch-completed handler: only a response carrying the remote values is applied.
    void ApplyConfig(const sc::ConfigResponse& response);
    // The 13 fetched switches to / from their stored preferences, in fetch order.
    void UpdateAdsPrefValues();
    void UpdateAdsValuesToLastSaves();

    // --- stored preferences -------------------------------------------------------------------
    // The integer stored for a switch (its default when never stored), and writing it.
    int StoredValue(Switch s) const;
    void SetStoredValue(Switch s, int value);
    static const char* PreferenceKey(Switch s);
    // The remote key of a fetched switch; null for the ten that are not fetched.
    static const char* RemoteKey(Switch s);
    static const char* SwitchName(Switch s);

    // The switch's current value (for the dump and tests; the game reads the queries).
    bool value(Switch s) const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    friend void registerAdSwitchTypes();
    struct Entry;
    static const Entry& entry(Switch s);
    bool& field(Switch s);
    sc::Sequence startUp();

    bool BannerShow = false;
    bool HideAllAds = false;
    bool MainMenu = false;
    bool ModeSelection = false;
    bool LevelSelection = false;
    bool PlayerSelection1 = false;
    bool PlayerSelection2 = false;
    bool LoadingScreen1 = false;
    bool LoadingScreen2 = false;
    bool Gameplay = false;
    bool OnPause = false;
    bool OnComplete = false;
    bool OnFailed = false;
    bool onReward = false;
    bool adaptiveBanner = false;
    bool appOpenAd = false;
    bool rewardedInterstitial = false;
    bool MenuToPlayerSelectionLoading = false;
    bool PlayerSelectionToLevelSelectionLoading = false;
    bool LevelSelectionToCutSceneLoading = false;
    bool ModeSelectionToLevelSelection = false;
    bool OnlyBanner = false;
    bool CutSceneToGamePlay = false;

    int subscription_ = 0;  // the fetch-completed subscription, 0 when none
};

}  // namespace sitecrew
