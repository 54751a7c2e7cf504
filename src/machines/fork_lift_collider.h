#pragma once
// The fork's trigger: takes the one load it touches. A "Bricks" load is attached, centred on the
// fork's first child in x and z at its own height, and gives the scene's "Crane" vehicle its
// control back; a "Pillar" load is attached where it touched. Either way the load's box turns
// into a trigger, the fork's own box switches off (one load at a time: the placement trigger
// switches it on again), "CranePickSound" plays and the task is reported.
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
}

namespace sitecrew {

class ForkLiftCollider : public sc::Component, public sc::ContactReceiver {
public:
    static constexpr const char* kPickSoundObject = "CranePickSound";
    static constexpr const char* kCraneObject = "Crane";

    sc::Handle<sc::AudioSource> CranePick;  // looked up once at start

    void onTriggerEnter(sc::Collider& other) override;

protected:
    void start() override;
};

}  // namespace sitecrew
