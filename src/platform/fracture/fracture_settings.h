#pragma once
// How an object breaks apart (see explode()). Out-of-range values are clamped when used.
#include <cstdint>

namespace sc {

struct FractureSettings {
    static constexpr int kMaxPieces = 256;

    int pieceCount = 8;           // debris boxes made; 0..kMaxPieces
    float explosionForce = 5.0f;  // outward speed of the debris, m/s (any mass)
    // Seconds of game time before the debris is removed; <= 0 keeps it.
    float debrisLifetime = 3.0f;
    float debrisSizeFraction = 0.3f;  // piece size as a fraction of the object's box, 0.01..1
    std::uint32_t seed = 1;           // same seed, same pieces and velocities
};

}  // namespace sc
