#pragma once
// The ad placements: the moment at which an ad is asked for (a screen's SequenceID). Values 0
// to 9 key the placement switches of AdsRemoteConfigManager; 9 and 10 name the adaptive-banner
// and rewarded-interstitial switches.
#include <cstdint>
#include <string>

namespace sitecrew {

enum class PlaceholderName : std::int32_t {
    MainMenu = 0,
    LevelSelection = 1,
    LoadingScreen1 = 2,
    LoadingScreen2 = 3,
    Gameplay = 4,
    OnPause = 5,
    OnComplete = 6,
    OnFailed = 7,
    onReward = 8,
    adaptiveBanner = 9,
    RewardedInterstital = 10,
    AppOpenAd = 11,
};

// The member's name ("OnComplete"); the number itself for a value outside the members (a
// scene may hold any 32-bit value).
std::string PlaceholderNameText(PlaceholderName id);

}  // namespace sitecrew
