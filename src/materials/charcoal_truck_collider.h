#pragma once
// The charcoal truck's trigger. A "SandPatch" driven over loses its collider, fades out while
// its charcoal layer fades in (it stays active) and is counted off NoOfSandPatches; inside a
// "SandContainer" the truck's working sound plays (not restarted while playing) and it stops on
// leaving.
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class Collider;
}  // namespace sc

namespace sitecrew {

class CharcoalTruckCollider : public sc::Component, public sc::ContactReceiver {
public:
    sc::Handle<sc::AudioSource> rollerSound;

    void onTriggerEnter(sc::Collider& other) override;
    void onTriggerExit(sc::Collider& other) override;
};

}  // namespace sitecrew
