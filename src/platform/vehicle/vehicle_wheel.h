#pragma once
// One wheel of a driving component, as the scene authors it (record "VehicleWheel").
#include "platform/math/vector.h"

namespace sc {

struct VehicleWheel {
    // Where the suspension is fixed, in metres in the vehicle object's frame (unscaled). The wheel
    // hangs below it by up to the rest length; keep it inside or on the chassis, not below it.
    Vector3 position;
    float radius = 0.4f;
    bool steers = false;  // turns with the steering input
    bool driven = true;   // takes a share of the engine force
    float suspensionRestLength = 0.3f;
};

}  // namespace sc
