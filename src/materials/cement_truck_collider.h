#pragma once
// The cement truck's box trigger, kept at a fixed world orientation. Cement poured over a
// "SandPatch" makes the patch appear; over "WetSand" the patch dissolves away. Each loses its
// collider and is counted off NoOfSandPatches. In Railway-track levels the box is
// ColliderSizeXVal wide.
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"

namespace sc {
class Collider;
}

namespace sitecrew {

class CementTruckCollider : public sc::Component, public sc::ContactReceiver {
public:
    float ColliderSizeXVal = 3.5f;

    void onTriggerEnter(sc::Collider& other) override;

protected:
    void start() override;
    void update() override;
};

}  // namespace sitecrew
