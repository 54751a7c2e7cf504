#pragma once
// Scene-data registration of the fracture module:
//   Fracture  pieceCount, explosionForce, debrisLifetime, debrisSizeFraction, seed; op Explode;
//             state: exploded
namespace sc {

void registerFractureTypes();

}  // namespace sc
