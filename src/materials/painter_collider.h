#pragma once
// The painter's trigger, kept at a fixed world orientation. A "SandPatch" painted over dissolves
// away (its look may sit on the patch or above it); a "HouseDigPatch" appears and hides its
// second child. Each loses its collider and is counted off NoOfSandPatches.
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"

namespace sc {
class Collider;
}

namespace sitecrew {

class PainterCollider : public sc::Component, public sc::ContactReceiver {
public:
    void onTriggerEnter(sc::Collider& other) override;

protected:
    void update() override;
};

}  // namespace sitecrew
