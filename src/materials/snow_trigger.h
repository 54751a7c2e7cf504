#pragma once
// An area that collects pushed snow lumps ("Rock"). Each lump counts off RocksNeedToClear, moves
// the bar, shrinks to a tenth, loses its collider and raises ontrigger. The area never completes
// a task itself: once NumberofSnow lumps are in, the NEXT entry of anything raises
// CustomCallCollisionCompletes (the check runs before the entering object is looked at), and so
// does every later entry.
#include "platform/data/event_list.h"
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"

namespace sc {
class Collider;
}

namespace sitecrew {

class SnowTrigger : public sc::Component, public sc::ContactReceiver {
public:
    static constexpr float kShrunkScale = 0.1f;
    static constexpr float kShrinkSeconds = 1.5f;

    int NumberofSnow = 10;
    int CountIce = 0;
    sc::EventList CustomCallCollisionCompletes;
    sc::EventList ontrigger;

    // Disables the lump's collider, shrinks the lump, raises ontrigger.
    void DecreaseMySize(sc::Collider& other);

    void onTriggerEnter(sc::Collider& other) override;
};

}  // namespace sitecrew
