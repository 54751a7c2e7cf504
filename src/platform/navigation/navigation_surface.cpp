/*
 * Asks for the navigation module on waking, so its scene-load listener exists.
 */
#include "platform/navigation/navigation_surface.h"

#include "platform/navigation/navigation_mesh.h"
#include "platform/scene/engine.h"

namespace sc {

void NavigationSurface::awake() {
    engine().module<NavigationMesh>();
}

}  // namespace sc
