#pragma once
// A slow wobble of its object (a camera) around where it stood at start: two layers of smooth
// noise, a slow wide one and a fast narrow one, on world x and y; z never changes. The radii
// and the big/small speeds are read every frame, but the noise sources take their speeds once,
// at start. While enabled it owns the object's position: nothing else can move it. The noise is
// seeded from the run's seed: the clock's in play, a fixed one in headless runs and tests, so
// their traces repeat.
#include <memory>
#include <random>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"
#include "tasks/noise.h"

namespace sitecrew {

class CameraShake : public sc::Component {
public:
    // Scene fields, in declaration order.
    sc::Handle<sc::Transform> myTransform;  // own transform, set at start
    sc::Vector3 initPos;                    // world position at start
    float bigRadius = 3;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2;

    // Created at start, one per layer and axis.
    std::unique_ptr<Noise> noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;

protected:
    void start() override;
    void update() override;

private:
    std::mt19937 random_;
};

}  // namespace sitecrew
