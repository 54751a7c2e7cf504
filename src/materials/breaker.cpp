/*
 * Passes its own object to the fracture library once, at start.
 */
#include "materials/breaker.h"

#include "platform/fracture/explode.h"

namespace sitecrew {

void Breaker::start() {
    sc::explode(object());
}

}  // namespace sitecrew
