#pragma once
// The excavator's drill bit (a child of the spinning rotor). While the rotor spins, a "RoadPatch"
// in the bit's trigger is shattered (its Breaker enabled) and a "House" knocked down (its bodies
// fall and are destroyed 5 s later); each is counted once off NoOfRoadPatches (houses share the
// road-patch counter) and its collider disabled. The staying callback breaks a patch that lay in
// the bit before the rotor started, on the next physics step.
//
// At start: `rotater` from the parent object, the sounds from the scene objects
// "RoadBreakSound" and "HouseBreakSound". A missing one is logged; a patch that needs it (or a
// road patch without its Breaker) is then left as it is and not counted, logged once per patch.
#include <vector>

#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class Collider;
}  // namespace sc

namespace sitecrew {

class ObjectRotator;

class DrillerCollider : public sc::Component, public sc::ContactReceiver {
public:
    static constexpr float kHousePieceLifetime = 5;

    sc::Handle<ObjectRotator> rotater;
    sc::Handle<sc::AudioSource> Roadbreak;
    sc::Handle<sc::AudioSource> Housebreak;

    void onTriggerEnter(sc::Collider& other) override { Drill(other); }
    void onTriggerStay(sc::Collider& other) override { Drill(other); }

protected:
    void start() override;

private:
    void Drill(sc::Collider& other);
    void BreakRoad(sc::Collider& other);
    void KnockDownHouse(sc::Collider& other);
    // The staying callback repeats every step: a faulty patch is reported once.
    bool firstFault(sc::Collider& other);

    std::vector<sc::Handle<sc::Collider>> reported_;
};

}  // namespace sitecrew
