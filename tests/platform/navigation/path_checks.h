#pragma once
// Checks on path corners shared by the navigation tests.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/vector.h"

namespace sc::testing {

// An axis-aligned rectangle on the ground (x, z).
struct Footprint {
    float minX, maxX, minZ, maxZ;
    bool contains(Vector3 p) const { return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ; }
    // Whether the segment a-b passes through the open rectangle (Liang-Barsky clipping).
    bool crossedBy(Vector3 a, Vector3 b) const {
        float t0 = 0, t1 = 1;
        const float d[2] = {b.x - a.x, b.z - a.z};
        const float lo[2] = {minX - a.x, minZ - a.z};
        const float hi[2] = {maxX - a.x, maxZ - a.z};
        for (int i = 0; i < 2; ++i) {
            if (d[i] == 0) {
                if (lo[i] >= 0 || hi[i] <= 0) return false;
                continue;
            }
            float ta = lo[i] / d[i], tb = hi[i] / d[i];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 >= t1) return false;
        }
        return true;
    }
    // The least ground distance from the segment a-b to the rectangle (0 when it enters),
    // sampled finely enough for a test.
    float clearance(Vector3 a, Vector3 b) const {
        float least = 1e30f;
        for (int i = 0; i <= 200; ++i) {
            const Vector3 p = Vector3::lerp(a, b, static_cast<float>(i) / 200.0f);
            const float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
            const float dz = std::max({minZ - p.z, 0.0f, p.z - maxZ});
            least = std::min(least, std::sqrt(dx * dx + dz * dz));
        }
        return least;
    }
};

inline float pathLength(const std::vector<Vector3>& path) {
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += Vector3::distance(path[i - 1], path[i]);
    return total;
}

}  // namespace sc::testing
