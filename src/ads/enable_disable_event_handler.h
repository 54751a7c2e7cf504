#pragma once
// EnableDisableEventHandler: lets a scene act when a panel appears or goes, typically hiding
// the banner. onEnableEvent runs each time the object becomes enabled (the first time too, when
// it is created enabled), onDisableEvent each time it becomes disabled (also on its way out).
#include "platform/data/event_list.h"
#include "platform/scene/component.h"

namespace sitecrew {

class EnableDisableEventHandler : public sc::Component {
public:
    sc::EventList onEnableEvent;
    sc::EventList onDisableEvent;

    // For binding in the event lists: Trov_AdsManager::HideBanner().
    void HideBanner();
    // Does nothing: the index names no banner, and showing one from a panel is left to the
    // facade's own callers.
    void ShowBanner(int index);

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace sitecrew
