/*
 * Passes a scene's navigation settings to the bake and makes sure the navigation module exists.
 */
#include "platform/navigation/navigation_settings.h"

#include "platform/navigation/navigation_mesh.h"
#include "platform/scene/engine.h"

namespace sc {

NavigationBuildSettings NavigationSettings::values() const {
    // Filled by position: the order must match the struct's fields, as six floats would swap
    // without a compile error.
    return NavigationBuildSettings{agentRadius, agentHeight, maxClimb,
                                   maxSlope,    cellSize,    cellHeight};
}

void NavigationSettings::rebuild() {
    engine().module<NavigationMesh>().rebuild();
}

void NavigationSettings::awake() {
    engine().module<NavigationMesh>();
}

}  // namespace sc
