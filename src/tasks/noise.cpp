/*
 * Moves a sample point through Perlin noise and stretches the result to a signed range.
 */
#include "tasks/noise.h"

#include "platform/math/perlin.h"

namespace sitecrew {

Noise::Noise(float speed_, std::mt19937& random) : speed(speed_) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    seed.x = unit(random);
    seed.y = unit(random);
}

float Noise::Update(float frameTime) {
    seed.x += speed * frameTime;
    seed.y += speed * frameTime;
    // A noise value of 0.75 becomes 0.5, and 0.5 becomes 0.
    return 2 * sc::perlinNoise(seed.x, seed.y) - 1;
}

}  // namespace sitecrew
