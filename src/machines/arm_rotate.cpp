/*
 * Zeroes the part's local rotation at once, without any easing.
 */
#include "machines/arm_rotate.h"

#include "platform/scene/transform.h"

namespace sitecrew {

void ArmRotate::RotateArm() {
    transform().setLocalEulerAngles({0, 0, 0});
}

}  // namespace sitecrew
