#pragma once
// Relays its object's enabling and disabling to event lists, and raises `start` once, 1.5 s of
// game time after the component starts (the first frame it is active).
#include "platform/data/event_list.h"
#include "platform/scene/component.h"

namespace sitecrew {

class OnEnableDisable : public sc::Component {
public:
    // Scene fields, in declaration order.
    sc::EventList Enable;
    sc::EventList Disable;
    // The scene field "start" (C++ keeps that name for the lifecycle hook).
    sc::EventList startEvent;

    // Raises `start`.
    void StartWithDelay();

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
};

}  // namespace sitecrew
