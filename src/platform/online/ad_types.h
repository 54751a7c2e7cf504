#pragma once
// Plain values shared by the simulated ad networks and their callers: formats, banner
// positions and sizes, orientations, errors, rewards and paid values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sc {

enum class AdFormat {
    SmallBanner,
    AdaptiveBanner,
    Interstitial,
    RewardedVideo,
    RewardedInterstitial,
    AppOpen,
};
// "smallBanner", "adaptiveBanner", "interstitial", "rewardedVideo", "rewardedInterstitial",
// "appOpen": the names used in the services file and the trace.
const char* toString(AdFormat format);
std::optional<AdFormat> adFormatFromString(std::string_view name);
bool isRewarded(AdFormat format);

// Where a banner is anchored on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* toString(AdPosition position);

// The orientation asked for a full-screen ad.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
const char* toString(ScreenOrientation orientation);

// A banner's size in the network's units (density-independent pixels).
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
};

// What a watched rewarded ad pays (the network's own record; the game decides the real reward).
struct AdReward {
    std::string type = "Reward";
    double amount = 1;
};

// The estimated earning of one impression.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

// One call made to a simulated network or one notification it sent (its op: "load", "show",
// "loaded", "dismissed", ...).
struct AdRecord {
    AdFormat format;
    std::string unit;
    std::string op;
};

}  // namespace sc
