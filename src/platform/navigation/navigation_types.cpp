/*
 * Registers the two navigation components under the names scene data uses, with their fields, the
 * Rebuild operation and a state readout. The strings are the link to saved scenes: renaming one
 * here cuts off data stored under the old name.
 */
#include "platform/navigation/navigation_types.h"

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/navigation/navigation_mesh.h"
#include "platform/navigation/navigation_settings.h"
#include "platform/navigation/navigation_surface.h"
#include "platform/scene/engine.h"

namespace sc {

void registerNavigationTypes() {
    auto& r = TypeRegistry::instance();
    r.component<NavigationSurface>("NavigationSurface")
        .field("walkable", &NavigationSurface::walkable)
        .field("area", &NavigationSurface::area);
    r.component<NavigationSettings>("NavigationSettings")
        .field("agentRadius", &NavigationSettings::agentRadius)
        .field("agentHeight", &NavigationSettings::agentHeight)
        .field("maxClimb", &NavigationSettings::maxClimb)
        .field("maxSlope", &NavigationSettings::maxSlope)
        .field("cellSize", &NavigationSettings::cellSize)
        .field("cellHeight", &NavigationSettings::cellHeight)
        .op("Rebuild", &NavigationSettings::rebuild)
        .state([](const NavigationSettings& s) {
            // Looks the module up without asking for its creation, so reading the state has no
            // side effect. With no module the state reads baked false, 0 polygons and 0 bakes.
            const NavigationMesh* mesh = s.engine().findModule<NavigationMesh>();
            return nlohmann::json{{"baked", mesh && mesh->baked()},
                                  {"polygons", mesh ? mesh->polygonCount() : 0},
                                  {"bakes", mesh ? mesh->bakeCount() : 0}};
        });
}

}  // namespace sc
