#pragma once
// A smooth random source: a point walking diagonally through 2D Perlin noise at `speed` units
// per second from a random seed. Update() steps it by one frame and returns a value in about
// [-1, 1]. A plain object, not a component.
#include <random>

#include "platform/math/vector.h"

namespace sitecrew {

class Noise {
public:
    sc::Vector2 seed;
    float speed = 0;

    // seed = two independent uniform values in [0, 1] drawn from `random`.
    Noise(float speed, std::mt19937& random);

    // Advances by speed x frameTime on both axes; 2 x perlin(seed) - 1.
    float Update(float frameTime);
};

}  // namespace sitecrew
