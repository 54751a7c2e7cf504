#include "materials/world_rotation_hold.h"

#include <cmath>

#include "platform/scene/transform.h"

namespace sitecrew {

void WorldRotationHold::apply(sc::Transform& part) const {
    // A float dot product of exactly 1: the two differ by less than about 0.03 degrees.
    if (std::fabs(sc::Quaternion::dot(part.rotation(), target_)) >= 1.0f) return;
    part.setRotation(target_);
}

}  // namespace sitecrew
