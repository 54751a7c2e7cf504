// The built-in shapes: sizes as documented, and winding the renderer's culling can trust.
#include "frontend/mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using sc::PrimitiveMesh;
using sc::Vector3;

// Builds each primitive shape and checks it against a table row holding its expected bounds and,
// for closed shapes, a point inside it. One test walks the table: the vertices give the bounding
// box and unit normals, then each triangle's winding is compared with its normals and with the
// direction away from the inner point.
struct ShapeCase {
    PrimitiveMesh mesh;
    const char* name;
    Vector3 min, max;
    bool closed;  // convex and closed: every face looks away from `inside`
    Vector3 inside;
};

const ShapeCase kShapes[] = {
    {PrimitiveMesh::Cube, "Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {}},
    {PrimitiveMesh::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {}},
    {PrimitiveMesh::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, {}},
    {PrimitiveMesh::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, {}},
    {PrimitiveMesh::Plane, "Plane", {-5, 0, -5}, {5, 0, 5}, false, {}},
    {PrimitiveMesh::Quad, "Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false, {}},
    {PrimitiveMesh::Wedge,
     "Wedge",
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f},
     true,
     {0, -0.25f, 0.25f}},
    {PrimitiveMesh::Cone, "Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {0, -0.2f, 0}},
};

TEST(MeshBuilder, EveryShapeHasItsSizeAndFacesWoundAsTheirNormals) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const sc::frontend::MeshData m = sc::frontend::buildPrimitive(c.mesh);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Starts inside out, far beyond any shape, so the first vertex replaces both corners.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const auto& v : m.vertices) {
            lo = Vector3::min(lo, v.position);
            hi = Vector3::max(hi, v.position);
            EXPECT_NEAR(v.normal.magnitude(), 1, 1e-4f);
        }
        EXPECT_TRUE(sc::approximately(lo, c.min, 1e-3f));
        EXPECT_TRUE(sc::approximately(hi, c.max, 1e-3f));
        int wrong = 0, outward = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            // Checked before the indices are used, and fatal, because a bad index would read past
            // the end of the vertices.
            ASSERT_LT(std::max({m.indices[i], m.indices[i + 1], m.indices[i + 2]}),
                      m.vertices.size());
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& d = m.vertices[m.indices[i + 2]];
            // The order of the three corners decides which way this vector points. A triangle
            // without area gives a zero vector, so the <= 0 below counts it as wrong too.
            const Vector3 face = Vector3::cross(b.position - a.position, d.position - a.position);
            if (Vector3::dot(face, a.normal + b.normal + d.normal) <= 0) ++wrong;
            const Vector3 mid = (a.position + b.position + d.position) / 3;
            if (Vector3::dot(face, mid - c.inside) > 0) ++outward;
        }
        EXPECT_EQ(wrong, 0) << "triangles wound against their normals";
        // Flat shapes cannot pass this: the Plane lies in y = 0 along with its inner point, so the
        // dot product is 0 and none of its triangles counts as outward.
        if (c.closed) {
            EXPECT_EQ(outward, static_cast<int>(m.indices.size() / 3));
        }
    }
}

}  // namespace
