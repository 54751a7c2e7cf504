#pragma once
// Puts a part back to its rest orientation when a scene event asks.
#include "platform/scene/component.h"

namespace sitecrew {

class ArmRotate : public sc::Component {
public:
    // Local Euler angles (0, 0, 0).
    void RotateArm();
};

}  // namespace sitecrew
