#pragma once
// In level 10 of any mode, swaps a small collider for a bigger one when the component starts;
// in other levels both stay as authored.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class SceneObject;
}

namespace sitecrew {

class ColliderSwaping : public sc::Component {
public:
    // Scene fields, in declaration order.
    sc::Handle<sc::SceneObject> SmallCollider;
    sc::Handle<sc::SceneObject> BigCollider;

protected:
    void start() override;
};

}  // namespace sitecrew
