/*
 * Builds a primitive in a local Builder, which gathers vertices and indices in one MeshData that
 * is then moved out to the caller; nothing is kept between calls. Flat faces go through quad and
 * flatTriangle, round bodies through lathe with a list of rings, and end caps through disc. All of
 * these end in vertex and triangle, where normals get unit length and the winding is settled, so
 * corners may be listed clockwise or anticlockwise.
 */
#include "frontend/mesh_builder.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace sc::frontend {

namespace {

// Flat faces add their own vertices instead of sharing corners, so normals stay separate and edges
// look sharp; lathe shares its rings between neighbouring bands, which shades smoothly. Indices
// are 16-bit, which limits a mesh to 65536 vertices. The capsule is the largest here: 14 rings of
// 21 vertices, 294 in all.
class Builder {
public:
    std::uint16_t vertex(Vector3 p, Vector3 n, Vector2 uv) {
        mesh_.vertices.push_back({p, n.normalized(), uv});
        return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
    }
    // Winds the triangle to agree with its vertices' normals, whatever order it was given in.
    void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& v = mesh_.vertices;
        // Only the sign of the dot product below counts, so the face normal is left unnormalized.
        // For the cube's front, cross((1,0,0), (1,1,0)) is (0,0,1) against normals of (0,0,-1):
        // the dot is negative, and b and c are swapped.
        const Vector3 face =
            Vector3::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        const Vector3 normals = v[a].normal + v[b].normal + v[c].normal;
        if (Vector3::dot(face, normals) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // A flat four-sided face, corners in order around it.
    void quad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 n) {
        const auto a = vertex(p0, n, {0, 0}), b = vertex(p1, n, {1, 0}), c = vertex(p2, n, {1, 1}),
                   d = vertex(p3, n, {0, 1});
        // Both triangles share the diagonal p0-p2, so the corners must go round the face; a
        // crossed order would fold it.
        triangle(a, b, c);
        triangle(a, c, d);
    }
    void flatTriangle(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 n) {
        // The three vertex calls may run in any order. That changes the index numbers but not the
        // triangle, since each index still stands for its own corner.
        triangle(vertex(p0, n, {0, 0}), vertex(p1, n, {1, 0}), vertex(p2, n, {0.5f, 1}));
    }
    // A ring grid around y: rows of (radius, y, normal-y) from bottom to top.
    struct Ring {
        // The normal is given apart from the position because it can't be derived from one ring: a
        // cylinder's points straight out, a cone's leans up.
        float radius, y, normalY, normalRadial;
    };
    // Needs at least two rings, because v divides by the ring count minus one. v follows the ring
    // number, not the distance: on the capsule's 14 rings the straight wall covers only 6/13 to
    // 7/13.
    void lathe(const std::vector<Ring>& rings, int segments, float vStart, float vEnd) {
        // Indices count from here, so the surface can follow vertices already in the mesh.
        const auto first = static_cast<std::uint16_t>(mesh_.vertices.size());
        for (std::size_t r = 0; r < rings.size(); ++r) {
            const float v =
                vStart + (vEnd - vStart) * static_cast<float>(r) / (rings.size() - 1.0f);
            // One vertex more than there are segments: the last repeats the first one's position
            // with u = 1, otherwise the final segment would run its texture backwards from 0.95 to
            // 0.
            for (int s = 0; s <= segments; ++s) {
                const float a = 2 * mathf::kPi * static_cast<float>(s) / segments;
                const float cx = std::cos(a), sz = std::sin(a);
                const Ring& g = rings[r];
                vertex({g.radius * cx, g.y, g.radius * sz},
                       {g.normalRadial * cx, g.normalY, g.normalRadial * sz},
                       {static_cast<float>(s) / segments, v});
            }
        }
        const int row = segments + 1;
        for (std::size_t r = 0; r + 1 < rings.size(); ++r)
            for (int s = 0; s < segments; ++s) {
                // a and b lie on the lower ring, c and d above them. With 20 segments a row is 21
                // vertices, so a = first + 3 gives b = first + 4, c = first + 24 and d = first +
                // 25.
                const auto a = static_cast<std::uint16_t>(first + r * row + s);
                const auto b = static_cast<std::uint16_t>(a + 1);
                const auto c = static_cast<std::uint16_t>(a + row);
                const auto d = static_cast<std::uint16_t>(c + 1);
                // Degenerate triangles at the poles are skipped.
                if (rings[r].radius > 1e-6f) triangle(a, b, d);
                // A pole's radius can come out of cos as a tiny nonzero number, hence the
                // threshold instead of a test for 0. On a band ending in a pole, c and d coincide
                // and only the triangle a, b, d remains.
                if (rings[r + 1].radius > 1e-6f) triangle(a, d, c);
            }
    }
    // A flat disc at height y facing up (+1) or down (-1).
    void disc(float radius, float y, float facing, int segments) {
        const Vector3 n{0, facing, 0};
        // The disc is a fan around this centre vertex. Its rim repeats positions of the lathe's
        // edge ring but carries the vertical normal, which keeps the rim sharp.
        const auto centre = vertex({0, y, 0}, n, {0.5f, 0.5f});
        const auto first = static_cast<std::uint16_t>(mesh_.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * mathf::kPi * static_cast<float>(s) / segments;
            vertex({radius * std::cos(a), y, radius * std::sin(a)}, n,
                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int s = 0; s < segments; ++s)
            triangle(centre, static_cast<std::uint16_t>(first + s),
                     static_cast<std::uint16_t>(first + s + 1));
    }
    // Empties the builder, so it comes last.
    MeshData take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

// Steps around the round shapes, 18 degrees each.
constexpr int kSegments = 20;

void box(Builder& b) {
    const float h = 0.5f;
    b.quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});  // front (-z)
    b.quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});       // back
    b.quad({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    b.quad({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    b.quad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    b.quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
}

// Rings of a sphere part of radius r centred at height cy, latitudes from `from` to `to`
// (radians, -pi/2 at the bottom pole).
void hemisphereRings(std::vector<Builder::Ring>& rings, float r, float cy, float from, float to,
                     int steps) {
    // Both ends are included, giving steps + 1 rings. For the sphere (r 0.5, 12 steps), i = 3 is
    // latitude -45 degrees: radius 0.354, y -0.354, normal 0.707 out and 0.707 down.
    for (int i = 0; i <= steps; ++i) {
        const float lat = from + (to - from) * static_cast<float>(i) / steps;
        rings.push_back({r * std::cos(lat), cy + r * std::sin(lat), std::sin(lat), std::cos(lat)});
    }
}

}  // namespace

// A value with no case below gives an empty mesh.
MeshData buildPrimitive(PrimitiveMesh mesh) {
    Builder b;
    const float pi = mathf::kPi;
    switch (mesh) {
        case PrimitiveMesh::Cube:
            box(b);
            break;
        case PrimitiveMesh::Sphere: {
            std::vector<Builder::Ring> rings;
            hemisphereRings(rings, 0.5f, 0, -pi / 2, pi / 2, 12);
            b.lathe(rings, kSegments, 0, 1);
            break;
        }
        case PrimitiveMesh::Capsule: {
            std::vector<Builder::Ring> rings;
            hemisphereRings(rings, 0.5f, -0.5f, -pi / 2, 0, 6);
            // The two halves each have a ring at radius 0.5, at y -0.5 and 0.5; lathe joins them,
            // and that band is the straight wall.
            hemisphereRings(rings, 0.5f, 0.5f, 0, pi / 2, 6);
            b.lathe(rings, kSegments, 0, 1);
            break;
        }
        case PrimitiveMesh::Cylinder:
            b.lathe({{0.5f, -1, 0, 1}, {0.5f, 1, 0, 1}}, kSegments, 0, 1);
            b.disc(0.5f, 1, 1, kSegments);
            b.disc(0.5f, -1, -1, kSegments);
            break;
        case PrimitiveMesh::Plane: {
            const float h = 5;
            b.quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0});
            break;
        }
        case PrimitiveMesh::Quad: {
            const float h = 0.5f;
            b.quad({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0, -1});
            break;
        }
        case PrimitiveMesh::Wedge: {
            const float h = 0.5f;
            // The ramp rises by 1 over a depth of 1, so its normal is (0, 0.707, -0.707), up and
            // towards the front.
            const Vector3 slope = Vector3{0, 1, -1}.normalized();
            b.quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, slope);
            b.quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
            b.quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
            b.flatTriangle({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-1, 0, 0});
            b.flatTriangle({h, -h, -h}, {h, -h, h}, {h, h, h}, {1, 0, 0});
            break;
        }
        case PrimitiveMesh::Cone: {
            // The side's normal leans up by the half-angle of the cone (radius 0.5, height 1).
            const float len = std::sqrt(1.0f + 0.25f);
            // From base to apex the side goes 0.5 inwards and 1 up; the perpendicular is 1 out and
            // 0.5 up, divided by the length 1.118: nr = 0.894, ny = 0.447. The apex ring keeps one
            // vertex per step, so each can have its own normal.
            const float ny = 0.5f / len, nr = 1.0f / len;
            b.lathe({{0.5f, -0.5f, ny, nr}, {0.0f, 0.5f, ny, nr}}, kSegments, 0, 1);
            b.disc(0.5f, -0.5f, -1, kSegments);
            break;
        }
    }
    return b.take();
}

}  // namespace sc::frontend
