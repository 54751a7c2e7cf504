/*
 * Gathers world-space triangles from the colliders that stand still and gives each an area or
 * marks it as an obstacle. Colliders are filtered first, then surfaceOf() decides the area, then
 * the shape is checked and its triangles are turned to face outward. That last step matters
 * because the bake takes a floor that faces down for an obstacle.
 */
#include "platform/navigation/navigation_scene_geometry.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/navigation/navigation_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace sc {

namespace {

// A collider that moves with a body is not ground to bake on.
bool movesWithBody(const Collider& c) {
    return c.currentBody().alive();
}

// Walks from the collider's own object up to the root. A disabled surface is passed over, so a
// parent can still decide; an enabled one with walkable = false ends the search, and the collider
// becomes an obstacle.
const NavigationSurface* surfaceOf(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const NavigationSurface* s : t->object().getComponents<NavigationSurface>())
            if (s->enabled()) return s;
    return nullptr;
}

bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

NavigationGeometry collectNavigationGeometry(const Engine& engine, Log& log) {
    NavigationGeometry out;
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    engine.forEachObject([&](SceneObject& obj) {
        if (obj.isDestroyed() || !obj.activeInHierarchy()) return;
        for (const Collider* c : obj.getComponents<Collider>()) {
            if (!c->enabled() || c->isTrigger || movesWithBody(*c)) continue;
            int area = NavigationGeometry::kObstacle;
            if (const NavigationSurface* s = surfaceOf(*c); s && s->walkable) {
                area = s->area;
                if (area < 0 || area >= NavigationGeometry::kMaxAreas) {
                    log.warning(obj.path() + ": navigation area " + std::to_string(area) +
                                " is outside 0.." +
                                std::to_string(NavigationGeometry::kMaxAreas - 1) +
                                "; baked as area 0");
                    area = 0;
                }
            }
            // The buffers are reused between colliders and appendTriangles() adds to them, so they
            // must be emptied for the checks below to see one shape only.
            vertices.clear();
            indices.clear();
            c->appendTriangles(vertices, indices);
            bool usable = true;
            // One bad vertex drops the whole collider, since DetourMesh::bake() would otherwise
            // fail for the entire scene.
            for (const Vector3& v : vertices)
                usable = usable && finite(v);
            if (!usable) {
                log.warning(obj.path() +
                            ": a collider's shape is not a finite size; left out of "
                            "the navigation mesh");
                continue;
            }
            // Our own facing, whatever the shape's winding: ground faces up, the other shapes
            // are convex and face away from their middle.
            const bool ground = !c->canAttachToBody();
            const Vector3 middle = c->bounds().center();
            const int count = static_cast<int>(vertices.size());
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
                const int i = indices[t], j = indices[t + 1], k = indices[t + 2];
                // A triangle that points outside the vertex list is skipped alone; the rest of the
                // shape stays.
                if (i < 0 || j < 0 || k < 0 || i >= count || j >= count || k >= count) continue;
                Vector3 a = vertices[i], b = vertices[j], d = vertices[k];
                const Vector3 normal = Vector3::cross(b - a, d - a);
                // For a convex shape the line from the middle to the triangle's centroid points
                // outward, so a negative dot product means the winding is reversed. Swapping two
                // corners flips the normal.
                const bool inward =
                    ground ? normal.y < 0 : Vector3::dot(normal, (a + b + d) / 3.0f - middle) < 0;
                if (inward) std::swap(b, d);
                out.addTriangle(a, b, d, area);
            }
        }
    });
    return out;
}

}  // namespace sc
