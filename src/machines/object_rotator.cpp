/*
 * Adds up an angle from speed and frame time and writes it over one axis of the angles saved at
 * start.
 */
#include "machines/object_rotator.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace sitecrew {

void ObjectRotator::start() {
    OriginalRotate = transform().localEulerAngles();
}

// At 90 degrees per second, 350 plus a 0.5 s frame makes 395, which wraps to 35.
void ObjectRotator::update() {
    // fmod keeps the dividend's sign: a negative speed runs 0, -90, ... down toward -360.
    rotateDegree = std::fmod(rotateDegree + RotarSpeed * engine().time().deltaTime(), 360.0f);
    // Starting from the saved angles each frame keeps the other two axes from drifting.
    sc::Vector3 angles = OriginalRotate;
    switch (RotateAxis) {
        case Axis::X:
            angles.x = rotateDegree;
            break;
        case Axis::Y:
            angles.y = rotateDegree;
            break;
        case Axis::Z:
            angles.z = rotateDegree;
            break;
    }
    transform().setLocalEulerAngles(angles);
}

}  // namespace sitecrew
