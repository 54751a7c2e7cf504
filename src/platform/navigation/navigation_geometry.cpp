/*
 * Collects triangles into three parallel arrays; quads and boxes are broken down until they reach
 * addTriangle(), which keeps the arrays in step.
 */
#include "platform/navigation/navigation_geometry.h"

#include <utility>

namespace sc {

void NavigationGeometry::addTriangle(Vector3 a, Vector3 b, Vector3 c, int area) {
    if (area != kObstacle && (area < 0 || area >= kMaxAreas)) area = 0;
    // Vertices are not shared between triangles: the third one added starts at base 6 and uses
    // indices 6, 7 and 8.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
    areas_.push_back(area);
}

void NavigationGeometry::addQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int area) {
    addTriangle(a, b, c, area);
    addTriangle(a, c, d, area);
}

void NavigationGeometry::addBox(const std::array<Vector3, 8>& corners, int area) {
    Vector3 centre;
    for (const Vector3& p : corners)
        centre += p;
    centre /= 8.0f;
    // Each face by its four corners in order around it.
    static constexpr int kFaces[6][4] = {
        {0, 2, 3, 1}, {4, 5, 7, 6},  // -z, +z
        {0, 1, 5, 4}, {2, 6, 7, 3},  // -y, +y
        {0, 4, 6, 2}, {1, 3, 7, 5},  // -x, +x
    };
    for (const auto& f : kFaces) {
        Vector3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]], d = corners[f[3]];
        const Vector3 normal = Vector3::cross(b - a, c - a);
        const Vector3 out = (a + b + c + d) / 4.0f - centre;
        // In a mirrored frame the listed order winds inward, so the normal points towards the
        // centre. Swapping b and d walks the face the other way round and keeps a-b-c-d a proper
        // quad.
        if (Vector3::dot(normal, out) < 0) std::swap(b, d);
        addQuad(a, b, c, d, area);
    }
}

void NavigationGeometry::clear() {
    vertices_.clear();
    indices_.clear();
    areas_.clear();
}

}  // namespace sc
