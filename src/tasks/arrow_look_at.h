#pragma once
// The guidance arrow on a vehicle: every frame it turns, on the ground plane only, toward its
// target, closing the fraction `frame time` of the remaining angle so it lags and catches up
// smoothly. Without a target it keeps its orientation. The level controller keeps the arrow in
// use and points it at the current objective; other code may also write `target` directly.
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace sitecrew {

class ArrowLookAt : public sc::Component {
public:
    sc::Handle<sc::Transform> target;  // what the arrow points at; empty: no turning
    sc::Vector3 lookPos;               // last flat direction to the target
    sc::Quaternion rotation;           // last wanted orientation

    void SetTarget(sc::Handle<sc::Transform> targ);

protected:
    void update() override;
};

}  // namespace sitecrew
