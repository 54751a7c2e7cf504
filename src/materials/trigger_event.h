#pragma once
// Raises its event list on the first matching trigger entry of its life, and never again
// (by default: the player's vehicle, tag "Player").
#include <string>

#include "platform/data/event_list.h"
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"

namespace sitecrew {

class TriggerEvent : public sc::Component, public sc::ContactReceiver {
public:
    // Scene fields, in declaration order.
    std::string TagToCompare = "Player";
    bool CompareRootTag = false;  // compare the tag of the other object's root instead
    sc::EventList OnTriggerEnterEvent;
    bool IsTrigger = false;  // latch: set by the first match, for good

protected:
    void onTriggerEnter(sc::Collider& other) override;
};

}  // namespace sitecrew
