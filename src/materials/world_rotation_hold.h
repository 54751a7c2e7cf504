#pragma once
// Holds a working part at one world orientation whatever its machine does. The rotation is
// written only when the part has turned away from it (by more than float noise): a write every
// frame would make the physics world rebuild the part's place in its vehicle's shape each step
// even while the vehicle drives straight.
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace sc {
class Transform;
}

namespace sitecrew {

class WorldRotationHold {
public:
    explicit WorldRotationHold(sc::Vector3 eulerDegrees)
        : target_(sc::Quaternion::euler(eulerDegrees)) {}

    void apply(sc::Transform& part) const;

private:
    sc::Quaternion target_;
};

}  // namespace sitecrew
