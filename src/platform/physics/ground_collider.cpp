/*
 * Turns a square grid of height samples into ground: a Bullet shape, an offset that places it, a
 * height lookup and a triangle list. All four ask the same grid test first and fall back to flat
 * ground at local height 0 when it fails, so they agree on which kind of ground this is. The shape
 * and its offset must be computed for the same scale, while the lookup and the triangles work from
 * the component's own samples through the transform.
 */
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/services/log.h"

namespace sc {

namespace {

constexpr float kFlatThickness = 1;  // metres of slab under flat ground

// Bullet's height field reads its samples from outside; this one owns them.
struct HeightSamples {
    std::vector<float> values;
};
// The sample base is listed first so the vector is built before Bullet's constructor takes its
// data pointer, and destroyed after Bullet's part. Swapping the bases would hand over a pointer
// from an unbuilt vector.
class OwnedHeightField : private HeightSamples, public btHeightfieldTerrainShape {
public:
    OwnedHeightField(int resolution, std::vector<float> samples, float low, float high)
        : HeightSamples{std::move(samples)},
          btHeightfieldTerrainShape(resolution, resolution, values.data(), low, high, 1, false) {}
};

}  // namespace

// Passing guarantees at least four samples, which later calls to front() and minmax_element rely
// on. The cast widens the product before multiplying, so a large resolution cannot overflow int.
bool GroundCollider::gridUsable() const {
    return resolution >= 2 && heights->size() == static_cast<std::size_t>(resolution) * resolution;
}

std::unique_ptr<btCollisionShape> GroundCollider::makeShape(Vector3 scale) const {
    const float sx = std::fabs(size->x * scale.x), sz = std::fabs(size->y * scale.z);
    // Written as !(sx > 0) so that NaN is rejected along with zero.
    if (!(sx > 0) || !(sz > 0) || !std::isfinite(sx) || !std::isfinite(sz)) return nullptr;
    if (!gridUsable()) {
        // No heights at all is ordinary flat ground; only a count that does not fit the resolution
        // is logged.
        if (!heights->empty())
            engine().log().error("GroundCollider on '" + object().path() +
                                 "': " + std::to_string(heights->size()) +
                                 " heights do not make a " + std::to_string(resolution) + " x " +
                                 std::to_string(resolution) + " grid; flat ground instead");
        return std::make_unique<btBoxShape>(btVector3(sx * 0.5f, kFlatThickness * 0.5f, sz * 0.5f));
    }
    std::vector<float> samples(heights.get());
    const float sy = std::fabs(scale.y);
    // Vertical scale goes into the samples themselves, which is why the local scaling below keeps
    // 1 for y.
    for (float& h : samples)
        h = std::isfinite(h) ? h * sy : 0;
    auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    const float lo = *low, hi = *high;
    auto field = std::make_unique<OwnedHeightField>(resolution.get(), std::move(samples), lo, hi);
    // Bullet spaces samples one unit apart, giving resolution - 1 cells per side: 5 samples over
    // 100 metres need a factor of 25.
    field->setLocalScaling(btVector3(sx / (resolution - 1), 1, sz / (resolution - 1)));
    return field;
}

Vector3 GroundCollider::shapeOffset(Vector3 scale) const {
    // Lowers the slab by half its thickness so its top, not its centre, lies at local height 0.
    if (!gridUsable()) return {0, -kFlatThickness * 0.5f, 0};
    float lo = heights->front(), hi = heights->front();
    for (float h : heights.get())
        if (std::isfinite(h)) {
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
    // Bullet puts a height field's origin at the middle of its height range.
    return {0, (lo + hi) * 0.5f * std::fabs(scale.y), 0};
}

Collider::ShapeKey GroundCollider::shapeKey() const {
    // Heights enter by address, count and revision, so making a key never walks the grid.
    return ShapeKey{
        {size->x, size->y, static_cast<float>(resolution), static_cast<float>(heights->size())},
        heights->data(),
        heightsRevision_};
}

float GroundCollider::heightAt(float worldX, float worldZ) const {
    const Transform& t = transform();
    const Vector3 local = t.inverseTransformPoint({worldX, 0, worldZ}) - center.get();
    float h = 0;
    if (gridUsable()) {
        const int n = resolution;
        // With 5 samples over 100 metres, local x = 10 gives u = 2.4: column 2, blended 0.4
        // towards column 3. Points beyond the edge take the edge's height.
        const float u = std::clamp((local.x / size->x + 0.5f) * (n - 1), 0.0f, float(n - 1));
        const float v = std::clamp((local.z / size->y + 0.5f) * (n - 1), 0.0f, float(n - 1));
        // On the far edge u is n - 1; stopping at n - 2 keeps c0 + 1 inside the row, and fu
        // becomes 1.
        const int c0 = std::min(static_cast<int>(u), n - 2),
                  r0 = std::min(static_cast<int>(v), n - 2);
        const float fu = u - c0, fv = v - r0;
        auto at = [&](int r, int c) {
            const float s = heights.get()[static_cast<std::size_t>(r) * n + c];
            return std::isfinite(s) ? s : 0.0f;
        };
        h = (at(r0, c0) * (1 - fu) + at(r0, c0 + 1) * fu) * (1 - fv) +
            (at(r0 + 1, c0) * (1 - fu) + at(r0 + 1, c0 + 1) * fu) * fv;
    }
    return t.transformPoint(center.get() + Vector3(local.x, h, local.z)).y;
}

void GroundCollider::appendTriangles(std::vector<Vector3>& vertices,
                                     std::vector<int>& indices) const {
    const Transform& t = transform();
    // Indices start after the vertices already in the list, so several colliders can append to one
    // mesh.
    const int base = static_cast<int>(vertices.size());
    const bool grid = gridUsable();
    const int n = grid ? resolution.get() : 2;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const float x = (static_cast<float>(c) / (n - 1) - 0.5f) * size->x;
            const float z = (static_cast<float>(r) / (n - 1) - 0.5f) * size->y;
            const float h = grid ? heights.get()[static_cast<std::size_t>(r) * n + c] : 0.0f;
            vertices.push_back(
                t.transformPoint(center.get() + Vector3(x, std::isfinite(h) ? h : 0, z)));
        }
    // Upward-facing: cross(b - a, c - a) points up for (r,c), (r+1,c), (r+1,c+1).
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) {
            // With n = 3 and base 0 the first cell has a = 0, b = 3, d = 1, giving triangles 0, 3,
            // 4 and 0, 4, 1.
            const int a = base + r * n + c, b = a + n, d = a + 1;
            indices.insert(indices.end(), {a, b, b + 1, a, b + 1, d});
        }
}

}  // namespace sc
