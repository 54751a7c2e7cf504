#pragma once
// The star-rating panel. More than RatingStar stars offer the store page (_RateUs), fewer or
// equal thank the player (_ThankYou). Once the player has gone to the store from here, the
// stored preference "RateUs" is 1 and the panel never shows again on this device.
//
// Scene operations: "ShowRateUs" (bool: show or hide the panel), "ShowRateUsStore" (the
// no-argument ShowRateUs: open the store page and close the panel for good), "ThankYou",
// "OnclickStars" (int).
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/tween/ease.h"

namespace sc {
class Image;
}

namespace sitecrew {

// Which store the configuration addresses (configuration only: the panel does not read it).
enum class Platforms { Google = 0, Apple = 1, Amazon = 2 };

struct Urls {
    std::string Google, Apple, Amazon;
};

struct RateUsScriptable {
    sitecrew::Platforms Platforms = sitecrew::Platforms::Google;
    Urls RateUrl;
    Urls MoreGamesUrl;
};

class RateUs : public sc::Component {
public:
    static constexpr const char* PreferenceKey = "RateUs";
    // The last RateUs that started (class-wide, fresh each run).
    static inline sc::Handle<RateUs> Instance;

    sc::Handle<sc::SceneObject> TweenPanel;
    sc::Ease _ease = sc::Ease::OutBounce;
    std::vector<sc::Handle<sc::Image>> Stars;  // left to right
    int RatingStar = 3;
    sc::Handle<sc::SceneObject> _RateUs;
    sc::Handle<sc::SceneObject> _ThankYou;
    int index = 0;
    // The store's app-details page; the game's package id is appended.
    std::string StorePageUrl = "https://play.google.com/store/apps/details?id=";

    void ShowRateUs(bool val);
    // Opens the store page for the game, closes the panel and remembers that the player rated.
    void ShowRateUs();
    void ThankYou();
    // The player picked x stars (1 to the number of stars; more fill them all, fewer none).
    void OnclickStars(int x);

    static void ResetClassState();

protected:
    void start() override;

private:
    void FillStars(int total);
    // Bumped by each pick: a fill chain of an earlier pick stops at its next step.
    int pick_ = 0;
};

}  // namespace sitecrew
