#pragma once
// A snap spot: a brick pallet ("Bricks") entering it takes ReferenceTransform's world position
// and rotation. Nothing is counted.
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class Collider;
class Transform;
}  // namespace sc

namespace sitecrew {

class WallPlacement : public sc::Component, public sc::ContactReceiver {
public:
    sc::Handle<sc::Transform> ReferenceTransform;

    void onTriggerEnter(sc::Collider& other) override;
};

}  // namespace sitecrew
