// MyAdsManager: the stand-in for a network's full-screen ad on the desktop. While an ad of
// either simulated network is on screen, a canvas in the persistent scene covers the game with
// the text "Ad" and a close button; the button dismisses the ad as the player's close would.
// Headless nobody clicks, and the ad closes at its configured dismissal time.
#include "ads/my_ads_manager.h"
#include "platform/math/color.h"
#include "platform/online/primary_ad_network.h"
#include "platform/online/secondary_ad_network.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sitecrew {

namespace {

// Above every canvas of the game.
constexpr int kOverlayOrder = 30000;

sc::RectTransform& stretch(sc::SceneObject& o) {
    auto& r = o.addComponent<sc::RectTransform>();
    r.setAnchors({0, 0}, {1, 1});
    r.sizeDelta = {0, 0};
    return r;
}

sc::Text& label(sc::SceneObject& o, const char* text, int size) {
    auto& t = o.addComponent<sc::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = sc::TextAlignment::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

}  // namespace

bool MyAdsManager::fullScreenAdShowing() const {
    auto* primary = engine().findModule<sc::PrimaryAdNetwork>();
    auto* secondary = engine().findModule<sc::SecondaryAdNetwork>();
    return (primary && primary->showing()) || (secondary && secondary->isShowing());
}

void MyAdsManager::dismissFullScreenAd() {
    if (auto* primary = engine().findModule<sc::PrimaryAdNetwork>())
        if (auto ad = primary->showing()) ad->dismiss();
    if (auto* secondary = engine().findModule<sc::SecondaryAdNetwork>())
        if (secondary->isShowing()) secondary->dismiss();
}

void MyAdsManager::update() {
    if (isDestroyed() || instance.get() != this) return;  // a duplicate on its way out
    const bool showing = fullScreenAdShowing();
    if (showing == adOverlay_.alive()) return;
    if (!showing) {
        engine().destroy(*adOverlay_);
        adOverlay_.reset();
        return;
    }
    sc::SceneObject& root = engine().createObject("AdOverlay");
    engine().dontDestroyOnLoad(root);
    auto& canvas = root.addComponent<sc::Canvas>();
    canvas.sortingOrder = kOverlayOrder;
    canvas.ignoreSafeArea = true;  // a full-screen ad covers everything
    stretch(root);
    // The backdrop takes every touch meant for the game behind the ad.
    root.addComponent<sc::Image>().color = sc::Color(0, 0, 0, 0.9f);

    sc::SceneObject& text = engine().createObject("Label", &root.transform());
    stretch(text);
    label(text, "Ad", 64);

    sc::SceneObject& close = engine().createObject("CloseButton", &root.transform());
    auto& rect = close.addComponent<sc::RectTransform>();
    rect.setAnchors({1, 1}, {1, 1});
    rect.pivot = {1, 1};
    rect.anchoredPosition = {-24, -24};
    rect.sizeDelta = {96, 96};
    close.addComponent<sc::Image>().color = sc::Color(0.2f, 0.2f, 0.2f, 1);
    auto manager = handle<MyAdsManager>();
    close.addComponent<sc::Button>().addListener([manager] {
        if (MyAdsManager* m = manager.get()) m->dismissFullScreenAd();
    });
    sc::SceneObject& x = engine().createObject("Label", &close.transform());
    stretch(x);
    label(x, "X", 48);

    adOverlay_ = root.handle();
}

}  // namespace sitecrew
