#pragma once
// Relays its object's enabling, matching trigger entries and exits, and matching particle hits
// to scene-bound event lists. Entries and exits raise every time; particle hits can be latched to
// the first one.
#include <string>

#include "platform/data/event_list.h"
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"

namespace sitecrew {

class EventTriggerer : public sc::Component, public sc::ContactReceiver {
public:
    // Scene fields, in declaration order.
    std::string TagToCompare;     // the tag the other object must carry
    bool CompareRootTag = false;  // compare the tag of the other object's root instead
    sc::EventList onEnableEvent;  // each time the object is enabled
    // The scene fields "onTriggerEnter", "onTriggerExit" and "onParticleCollision" (C++ keeps
    // those names for the contact hooks).
    sc::EventList onTriggerEnterEvent;
    sc::EventList onTriggerExitEvent;
    sc::EventList onParticleCollisionEvent;  // particles hit, or come from, a matching object
    bool avoidMultipleCalls = false;         // raise onParticleCollision for the first hit only
    bool isParticleCollided = false;         // set after the first matching particle hit

protected:
    void onEnable() override;
    void onTriggerEnter(sc::Collider& other) override;
    void onTriggerExit(sc::Collider& other) override;
    void onParticleCollision(sc::SceneObject& other) override;

private:
    bool matches(sc::SceneObject& other) const;
};

}  // namespace sitecrew
