/*
 * Passes the component's enable and disable callbacks on to event lists, and its HideBanner
 * operation on to the ad facade.
 */
#include "ads/enable_disable_event_handler.h"

#include "ads/trov_ads_manager.h"

namespace sitecrew {

void EnableDisableEventHandler::onEnable() {
    onEnableEvent.invoke();
}

void EnableDisableEventHandler::onDisable() {
    onDisableEvent.invoke();
}

void EnableDisableEventHandler::HideBanner() {
    Trov_AdsManager::HideBanner();
}

void EnableDisableEventHandler::ShowBanner(int) {}

}  // namespace sitecrew
