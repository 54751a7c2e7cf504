#pragma once
// Spins its object about one local axis at RotarSpeed degrees per second: the excavator's drill
// bit (the drill head works only while RotarSpeed is above 0) and any decorative spinning part.
// The other two axes keep the local Euler angles the object had when the rotor started.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace sitecrew {

class ObjectRotator : public sc::Component {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    Axis RotateAxis = Axis::X;
    float RotarSpeed = 0;        // degrees per second; raised and lowered by other components
    float rotateDegree = 0;      // the current angle, in (-360, 360): keeps the speed's sign
    sc::Vector3 OriginalRotate;  // local Euler angles at start

protected:
    void start() override;
    void update() override;
};

}  // namespace sitecrew
