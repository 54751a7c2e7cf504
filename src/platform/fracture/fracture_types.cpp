/*
 * Ties Fracture's fields, its Explode operation and its exploded flag to the names scene data
 * uses, in one chained call on the TypeRegistry singleton.
 */
#include "platform/fracture/fracture_types.h"

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/fracture/fracture.h"

namespace sc {

void registerFractureTypes() {
    TypeRegistry::instance()
        .component<Fracture>("Fracture")
        .field("pieceCount", &Fracture::pieceCount)
        .field("explosionForce", &Fracture::explosionForce)
        .field("debrisLifetime", &Fracture::debrisLifetime)
        .field("debrisSizeFraction", &Fracture::debrisSizeFraction)
        .field("seed", &Fracture::seed)
        .op("Explode", &Fracture::explode)
        .state([](const Fracture& f) {
            // Read through the accessor, since exploded_ is private.
            return nlohmann::json{{"exploded", f.exploded()}};
        });
}

}  // namespace sc
