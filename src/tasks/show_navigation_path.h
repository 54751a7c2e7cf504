#pragma once
// Draws, after every frame's updates, the shortest walkable route from Player to target over
// the navigation mesh (all areas) as a line: one line point per path corner. No route (an end
// off the mesh, or unreachable) empties the line for that frame. The route is queried anew every
// frame, never cached.
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace sc {
class LineRenderer;
}

namespace sitecrew {

class ShowNavigationPath : public sc::Component {
public:
    // Scene fields, in declaration order.
    sc::Handle<sc::Transform> Player;  // route start
    sc::Handle<sc::Transform> target;  // route end
    std::vector<sc::Vector3> path;     // the corners of the last route (reused every frame)
    sc::Handle<sc::LineRenderer> lineRenderer;  // found on the own object at start
    int layer = -1;                             // a query filter the route does not use
    float elapsed = 0;                          // set to 0 at start, not used

protected:
    void start() override;
    void lateUpdate() override;
};

}  // namespace sitecrew
