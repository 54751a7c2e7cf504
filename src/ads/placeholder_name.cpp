/*
 * Turns an ad placement into text by searching a small fixed table from the front, with the
 * decimal number as the fallback.
 */
#include "ads/placeholder_name.h"

#include <array>
#include <string_view>
#include <utility>

namespace sitecrew {

namespace {

// The texts repeat the enumerators letter for letter, odd spellings and lower-case initials
// included. A new enumerator needs a row here and a larger array size, or its number is returned.
constexpr std::array<std::pair<std::string_view, PlaceholderName>, 12> kMembers{{
    {"MainMenu", PlaceholderName::MainMenu},
    {"LevelSelection", PlaceholderName::LevelSelection},
    {"LoadingScreen1", PlaceholderName::LoadingScreen1},
    {"LoadingScreen2", PlaceholderName::LoadingScreen2},
    {"Gameplay", PlaceholderName::Gameplay},
    {"OnPause", PlaceholderName::OnPause},
    {"OnComplete", PlaceholderName::OnComplete},
    {"OnFailed", PlaceholderName::OnFailed},
    {"onReward", PlaceholderName::onReward},
    {"adaptiveBanner", PlaceholderName::adaptiveBanner},
    {"RewardedInterstital", PlaceholderName::RewardedInterstital},
    {"AppOpenAd", PlaceholderName::AppOpenAd},
}};

}  // namespace

std::string PlaceholderNameText(PlaceholderName id) {
    for (auto& [name, value] : kMembers)
        if (value == id) return std::string(name);
    // For example, 42 gives "42" and -1 gives "-1".
    return std::to_string(static_cast<std::int32_t>(id));
}

}  // namespace sitecrew
