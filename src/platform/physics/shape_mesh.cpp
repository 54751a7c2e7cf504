/*
 * Builds closed triangle meshes for round shapes by stacking rings of vertices between two poles
 * and joining neighbours. The vertices go in first and the triangles refer to them by index, with
 * addOutward settling each winding, so the loops need not care about the order of corners. Both
 * functions append, so several shapes can share one pair of lists.
 */
#include "platform/physics/shape_mesh.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace sc::detail {

void addOutward(std::vector<Vector3>& vertices, std::vector<int>& indices, int a, int b, int c,
                Vector3 inside) {
    const Vector3 n = Vector3::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // For a (0,0,1), b (0,1,1), c (1,0,1) and inside at the origin, the normal is (0,0,-1) and the
    // dot product -1, so b and c swap. A degenerate triangle gives 0 and keeps its order.
    if (Vector3::dot(n, vertices[a] - inside) < 0) std::swap(b, c);
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void appendRound(std::vector<Vector3>& vertices, std::vector<int>& indices, Vector3 centre,
                 Quaternion rotation, float radius, float halfLength, int axis) {
    constexpr int kSegments = 8;
    constexpr int kRingsPerCap = 3;  // latitude rings between a pole and the equator, inclusive
    auto place = [&](float along, float a, float b) {
        Vector3 local;
        local[axis] = along;
        local[(axis + 1) % 3] = a;
        local[(axis + 2) % 3] = b;
        return centre + rotation * local;
    };
    // Latitude rings: (position along the axis, ring radius), top cap down to bottom cap; the
    // equator twice when there is a straight part between the caps.
    std::vector<std::pair<float, float>> latitudes;
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    for (int k = 1; k <= kRingsPerCap; ++k) {
        // k = 1 is 30 degrees from the pole: 0.87 radius along the axis, ring radius 0.5 radius. k
        // = 3 is the equator.
        const float theta = quarter * k / kRingsPerCap;
        latitudes.push_back({halfLength + radius * std::cos(theta), radius * std::sin(theta)});
    }
    // A sphere starts at k = 2, as its equator is already in the list; repeating it would add a
    // band of zero-area triangles. That makes 5 rings for a sphere and 6 for a capsule.
    for (int k = halfLength > 0 ? kRingsPerCap : kRingsPerCap - 1; k >= 1; --k) {
        const float theta = quarter * k / kRingsPerCap;
        latitudes.push_back({-halfLength - radius * std::cos(theta), radius * std::sin(theta)});
    }
    const int rings = static_cast<int>(latitudes.size());
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(place(halfLength + radius, 0, 0));  // top pole
    for (auto [along, r] : latitudes)
        for (int j = 0; j < kSegments; ++j) {
            const float phi = 2 * std::numbers::pi_v<float> * j / kSegments;
            vertices.push_back(place(along, r * std::cos(phi), r * std::sin(phi)));
        }
    vertices.push_back(place(-halfLength - radius, 0, 0));  // bottom pole
    const int bottom = static_cast<int>(vertices.size()) - 1;
    // Indices are offset by what the list held before, plus one for the top pole. The modulo
    // closes the seam: j = 8 is vertex 0 again.
    auto ring = [&](int k, int j) { return base + 1 + k * kSegments + (j % kSegments); };
    for (int j = 0; j < kSegments; ++j)
        addOutward(vertices, indices, base, ring(0, j), ring(0, j + 1), centre);
    for (int k = 0; k + 1 < rings; ++k)
        for (int j = 0; j < kSegments; ++j) {
            addOutward(vertices, indices, ring(k, j), ring(k + 1, j), ring(k + 1, j + 1), centre);
            addOutward(vertices, indices, ring(k, j), ring(k + 1, j + 1), ring(k, j + 1), centre);
        }
    for (int j = 0; j < kSegments; ++j)
        addOutward(vertices, indices, bottom, ring(rings - 1, j + 1), ring(rings - 1, j), centre);
}

}  // namespace sc::detail
