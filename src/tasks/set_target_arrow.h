#pragma once
// A pointer that always faces one fixed authored object, in full 3D (world up). It shows the
// pointer when it starts.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace sitecrew {

class SetTargetArrow : public sc::Component {
public:
    // Scene fields, in declaration order.
    sc::Handle<sc::SceneObject> ArrowObj;  // the pointer
    sc::Handle<sc::Transform> ToLookObj;   // what it faces

protected:
    void start() override;
    void update() override;
};

}  // namespace sitecrew
