#pragma once
// Triangles for the colliders' appendTriangles (internal to the physics module).
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace sc::detail {

// A triangle of vertices already appended, turned so that cross(b - a, c - a) points away from
// `inside` (any point inside the convex shape).
void addOutward(std::vector<Vector3>& vertices, std::vector<int>& indices, int a, int b, int c,
                Vector3 inside);

// A sphere (halfLength 0) or capsule around `centre`, its axis along local axis `axis` of
// `rotation`; a few rings and segments.
void appendRound(std::vector<Vector3>& vertices, std::vector<int>& indices, Vector3 centre,
                 Quaternion rotation, float radius, float halfLength, int axis);

}  // namespace sc::detail
