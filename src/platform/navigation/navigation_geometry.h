#pragma once
// The triangle soup a navigation mesh is baked from, in world space. Each triangle is either
// walkable with an area id (0..kMaxAreas-1; a path query's area mask picks the areas it may
// cross) or an obstacle: its voxels block the agent and are never walked on.
//
// Winding: cross(b - a, c - a) points out of the surface (up for a floor). Walkable triangles
// facing down or steeper than the bake's slope limit count as obstacles.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/math/vector.h"

namespace sc {

class NavigationGeometry {
public:
    static constexpr int kMaxAreas = 16;  // Detour keeps 16 flag bits per polygon
    static constexpr int kObstacle = -1;

    // A triangle; an area outside 0..kMaxAreas-1 (other than kObstacle) is taken as area 0.
    void addTriangle(Vector3 a, Vector3 b, Vector3 c, int area);
    // A quad a-b-c-d (in order around it), as two triangles.
    void addQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int area);
    // A box from its eight corners, corner i at (i&1 ? +x : -x, i&2 ? +y : -y, i&4 ? +z : -z)
    // of its own frame. Faces wind outward whatever the frame's handedness.
    void addBox(const std::array<Vector3, 8>& corners, int area);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }  // 3 per triangle
    const std::vector<int>& areas() const { return areas_; }      // 1 per triangle
    std::size_t triangleCount() const { return areas_.size(); }
    bool empty() const { return areas_.empty(); }
    void clear();

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::vector<int> areas_;
};

}  // namespace sc
