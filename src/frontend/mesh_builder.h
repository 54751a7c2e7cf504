#pragma once
// The built-in shapes as triangle lists (CPU side; the renderer uploads them once). Sizes, in
// the object's own units before its scale:
//   Cube      1 x 1 x 1, centred
//   Sphere    diameter 1, centred
//   Capsule   radius 0.5, height 2 along y, centred
//   Cylinder  radius 0.5, height 2 along y, centred
//   Plane     10 x 10 in x-z, facing +y (one-sided)
//   Quad      1 x 1 in x-y, facing -z (towards a camera looking along +z; one-sided)
//   Wedge     1 x 1 x 1 ramp: full bottom, rising from the front (-z) edge to the back top edge
//   Cone      base radius 0.5 at y = -0.5, apex at y = 0.5
// Every triangle is wound so that cross(b - a, c - a) agrees with its vertex normals (the
// renderer culls by that winding). Texture coordinates run 0..1 across each face; on the
// round shapes v runs along the height and u around it, so a scrolled "_MainTex" offset moves
// treads along a track.
#include <cstdint>
#include <vector>

#include "platform/looks/mesh_renderer.h"
#include "platform/math/vector.h"

namespace sc::frontend {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles
};

MeshData buildPrimitive(PrimitiveMesh mesh);

inline constexpr PrimitiveMesh kAllPrimitives[] = {
    PrimitiveMesh::Cube,  PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder,
    PrimitiveMesh::Plane, PrimitiveMesh::Quad,   PrimitiveMesh::Wedge,   PrimitiveMesh::Cone};

}  // namespace sc::frontend
