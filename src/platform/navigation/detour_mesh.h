#pragma once
// A navigation mesh baked by Recast from a triangle soup (one tile), with Detour's path
// queries on it. Owns all Recast/Detour memory; move-only through its unique_ptr.
//
// Queries snap their end points onto the mesh within a small search box around each point
// (half extents: twice the agent radius plus a cell sideways, the agent height up and down), so
// a point far off the mesh finds nothing rather than the nearest corner of some distant polygon.
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/vector.h"
#include "platform/navigation/navigation_build_settings.h"
#include "platform/navigation/navigation_geometry.h"
#include "platform/services/result.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace sc {

class DetourMesh {
public:
    static constexpr int kAllAreas = -1;

    // Bakes `geometry`. Geometry with nothing walkable gives an empty mesh (no polygons; every
    // query finds nothing). Errors: a vertex that is not a finite number, an area too large
    // for the cell size, a mesh beyond Detour's vertex limit, or a Recast step failing.
    static Result<std::unique_ptr<DetourMesh>> bake(const NavigationGeometry& geometry,
                                                    const NavigationBuildSettings& settings);
    ~DetourMesh();
    DetourMesh(const DetourMesh&) = delete;
    DetourMesh& operator=(const DetourMesh&) = delete;

    // The corners of the shortest path over areas in `areaMask` (bit i: area i), from the point
    // on the mesh nearest `from` to the one nearest `to`, both included. Empty when either end
    // is off the mesh or the two are not connected.
    std::vector<Vector3> calculatePath(Vector3 from, Vector3 to, int areaMask = kAllAreas) const;
    // The point on the mesh nearest `p` within the search box; none when off the mesh.
    std::optional<Vector3> nearestPoint(Vector3 p, int areaMask = kAllAreas) const;

    int polygonCount() const { return polygons_; }
    const NavigationBuildSettings& settings() const { return settings_; }

private:
    DetourMesh() = default;

    struct FreeMesh {
        void operator()(dtNavMesh* m) const;
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    NavigationBuildSettings settings_;
    int polygons_ = 0;
};

}  // namespace sc
