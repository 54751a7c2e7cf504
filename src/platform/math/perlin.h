#pragma once
// Smooth 2D gradient noise. Values lie about 0..1 (a little outside is possible, as in the
// classic formulation); the same input always gives the same value.

namespace sc {

float perlinNoise(float x, float y);

}  // namespace sc
