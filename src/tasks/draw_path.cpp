/*
 * Redraws a line through the current positions of the path's points on each update, so it follows
 * points that move. The renderer is looked up once at start; without it, updates do nothing.
 */
#include "tasks/draw_path.h"

#include "platform/looks/line_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sitecrew {

void DrawPath::start() {
    if (auto* line = getComponent<sc::LineRenderer>())
        lr = line->handle<sc::LineRenderer>();
    else
        engine().log().error("DrawPath on '" + object().path() +
                             "' has no LineRenderer to draw on");
}

void DrawPath::update() {
    sc::LineRenderer* line = lr.get();
    // With fewer than two points the renderer keeps its last line.
    if (!line || path.size() < 2) return;
    line->setPositionCount(static_cast<int>(path.size()));
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A point whose object is gone keeps the line's old point there.
        if (sc::Transform* point = path[i].get())
            line->setPosition(static_cast<int>(i), point->position());
    }
}

}  // namespace sitecrew
