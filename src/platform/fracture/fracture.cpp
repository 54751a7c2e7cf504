/*
 * Packs the component's scene fields into FractureSettings for the free explode() and records that
 * it ran.
 */
#include "platform/fracture/fracture.h"

#include "platform/fracture/explode.h"
#include "platform/scene/scene_object.h"

namespace sc {

FractureSettings Fracture::values() const {
    // A negative seed wraps modulo 2^32, so -1 becomes 4294967295.
    return FractureSettings{pieceCount, explosionForce, debrisLifetime, debrisSizeFraction,
                            static_cast<std::uint32_t>(seed)};
}

void Fracture::explode() {
    if (!object().activeInHierarchy()) return;  // already gone: nothing to break
    sc::explode(object(), values());
    exploded_ = true;
}

}  // namespace sc
