/*
 * Converts the ad enums to the names used in settings and traces, and format names back to enum
 * values. Formats use one table in both directions, indexed by the enum's value; positions and
 * orientations are only turned into names, through a switch.
 */
#include "platform/online/ad_types.h"

#include <array>

namespace sc {

namespace {
// Must follow the order of AdFormat: RewardedVideo has the value 3 and takes the fourth name. A
// format inserted in the enum but not here would shift the names after it.
constexpr std::array<const char*, 6> kFormatNames = {"smallBanner",          "adaptiveBanner",
                                                     "interstitial",         "rewardedVideo",
                                                     "rewardedInterstitial", "appOpen"};
}  // namespace

const char* toString(AdFormat format) {
    return kFormatNames[static_cast<std::size_t>(format)];
}

// The match is case-sensitive: "interstitial" gives Interstitial, "Interstitial" gives nullopt.
std::optional<AdFormat> adFormatFromString(std::string_view name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        if (name == kFormatNames[i]) return static_cast<AdFormat>(i);
    return std::nullopt;
}

bool isRewarded(AdFormat format) {
    return format == AdFormat::RewardedVideo || format == AdFormat::RewardedInterstitial;
}

const char* toString(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const char* toString(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
    }
    return "?";
}

}  // namespace sc
