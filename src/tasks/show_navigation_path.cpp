/*
 * Finds its line renderer once at start, then each frame asks the navigation mesh for a route and
 * copies the corners into the line.
 */
#include "tasks/show_navigation_path.h"

#include "platform/looks/line_renderer.h"
#include "platform/navigation/navigation_mesh.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sitecrew {

void ShowNavigationPath::start() {
    path.clear();
    elapsed = 0;
    if (auto* line = getComponent<sc::LineRenderer>())
        lineRenderer = line->handle<sc::LineRenderer>();
    else
        engine().log().error("ShowNavigationPath on '" + object().path() +
                             "' has no LineRenderer to draw on");
}

void ShowNavigationPath::lateUpdate() {
    sc::Transform* from = Player.get();
    sc::Transform* to = target.get();
    sc::LineRenderer* line = lineRenderer.get();
    // Leaving here keeps the points already drawn, whereas an empty route carries on and sets the
    // count to 0.
    if (!from || !to || !line) return;
    path = engine().module<sc::NavigationMesh>().calculatePath(from->position(), to->position(),
                                                               sc::NavigationMesh::kAllAreas);
    // The count comes first so that each index exists when it is written. It also drops leftovers:
    // after five corners, a route of three leaves three points.
    line->setPositionCount(static_cast<int>(path.size()));
    for (int i = 0; i < static_cast<int>(path.size()); ++i)
        line->setPosition(i, path[static_cast<std::size_t>(i)]);
}

}  // namespace sitecrew
