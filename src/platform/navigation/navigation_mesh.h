#pragma once
// The navigation mesh of a run (an engine module: engine.module<NavigationMesh>()). It bakes
// when a scene has loaded, from the loaded scenes' static colliders (see NavigationSurface for
// what is walkable and what is an obstacle) with the scene's NavigationSettings, and again on
// rebuild(). A query before any bake bakes first. The mesh does not follow objects that move
// or change after the bake; rebuild() when they do.
//
// A bake that fails logs its error: rebuild() then keeps the mesh it had, a scene load leaves
// no mesh (the last scene's would be wrong).
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/vector.h"
#include "platform/navigation/detour_mesh.h"
#include "platform/services/result.h"

namespace sc {

class Engine;

class NavigationMesh {
public:
    static constexpr int kAllAreas = DetourMesh::kAllAreas;

    explicit NavigationMesh(Engine& engine);
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    // Bakes from the loaded scenes as they are now.
    Result<void> rebuild();

    // Corners of the path from `from` to `to` over the areas in `areaMask` (bit i: area i), both
    // ends snapped onto the mesh; empty when there is no path or an end is off the mesh.
    std::vector<Vector3> calculatePath(Vector3 from, Vector3 to, int areaMask = kAllAreas);
    // The point on the mesh near `p` (within the small search box); none when off the mesh.
    std::optional<Vector3> nearestPoint(Vector3 p, int areaMask = kAllAreas);

    bool baked() const { return mesh_ != nullptr; }
    int polygonCount() const { return mesh_ ? mesh_->polygonCount() : 0; }
    int bakeCount() const { return bakes_; }

private:
    const DetourMesh* ready();

    Engine& engine_;
    std::unique_ptr<DetourMesh> mesh_;
    bool tried_ = false;  // a bake ran (a failed one too): queries do not retry each call
    int bakes_ = 0;
    // Scene-load listeners cannot be removed; this lets ours outlive the module harmlessly.
    std::shared_ptr<NavigationMesh*> self_;
};

}  // namespace sc
