// Baking a triangle soup and querying paths on it, without any scene.
#include "platform/navigation/detour_mesh.h"

#include <gtest/gtest.h>

#include <array>

#include "path_checks.h"

namespace sc {
namespace {

using testing::Footprint;

// Bits 0, 1 and 2 of the index choose the x, y and z side: corner 5 (binary 101) is at +x, -y, +z.
// The box is added from its corners in this order.
std::array<Vector3, 8> boxCorners(Vector3 centre, Vector3 size) {
    std::array<Vector3, 8> c;
    for (int i = 0; i < 8; ++i)
        c[i] = centre + Vector3((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                                (i & 4 ? 0.5f : -0.5f) * size.z);
    return c;
}

// A 20 x 20 floor at y = 0 with a wall 2 wide, 3 high, 10 long across the middle.
NavigationGeometry floorWithWall(int floorArea = 0) {
    NavigationGeometry g;
    g.addQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}, floorArea);
    g.addBox(boxCorners({0, 1.5f, 0}, {2, 3, 10}), NavigationGeometry::kObstacle);
    return g;
}

// Bakes with default settings. A refused bake is recorded as a failure but does not stop the test,
// so the caller has to assert that the pointer is not null before using it.
std::unique_ptr<DetourMesh> bake(const NavigationGeometry& g) {
    auto baked = DetourMesh::bake(g, NavigationBuildSettings{});
    EXPECT_TRUE(baked.ok()) << baked.error();
    return baked.ok() ? std::move(baked.value()) : nullptr;
}

TEST(DetourMesh, PathGoesAroundTheWall) {
    auto mesh = bake(floorWithWall());
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->polygonCount(), 0);
    const Vector3 from{-6, 0, 1}, to{6, 0, -1};
    auto path = mesh->calculatePath(from, to);
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
    EXPECT_LT(Vector3::distance(path.front(), from), 0.3f);
    EXPECT_LT(Vector3::distance(path.back(), to), 0.3f);

    const Footprint wall{-1, 1, -5, 5};
    // Segments are tested as well as corners, because two corners outside the wall can still be
    // joined by a line through it.
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_FALSE(wall.contains(path[i])) << "corner " << i;
        if (i > 0) {
            EXPECT_FALSE(wall.crossedBy(path[i - 1], path[i])) << "segment " << i;
        }
    }
    // Around an end of the wall, keeping the agent radius off it.
    float widest = 0;
    for (const Vector3& p : path)
        widest = std::max(widest, std::abs(p.z));
    // The wall ends at z = 5 and -5; 5.4 asks for most of the half-metre agent radius beyond that,
    // on whichever side the path chose.
    EXPECT_GE(widest, 5.4f);
    // The straight line is about 12.2 long. Going round by corners near (-1.5, 5.5) and (1.5, 5.5)
    // takes about 17.3, so an excess of 4 tells a detour from a shortcut.
    EXPECT_GT(testing::pathLength(path), Vector3::distance(from, to) + 4);
}

TEST(DetourMesh, PointsOffTheMeshFindNoPath) {
    auto mesh = bake(floorWithWall());
    ASSERT_TRUE(mesh);
    struct Case {
        const char* what;
        Vector3 target;
    };
    const Case cases[] = {
        {"far beyond the floor", {40, 0, 40}},
        {"high above the floor", {6, 8, 0}},
        {"below the floor", {6, -5, 0}},
        {"on top of the wall", {0, 3, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(mesh->calculatePath({-6, 0, 0}, c.target).empty()) << c.what;
        EXPECT_FALSE(mesh->nearestPoint(c.target)) << c.what;
    }
    // The counterpart to the cases above: a point slightly off the floor still finds it, so the
    // misses come from distance and not from demanding an exact height.
    EXPECT_TRUE(mesh->nearestPoint({6, 0.5f, 0}));
}

TEST(DetourMesh, AreaMaskSelectsTheFloorsAPathMayCross) {
    // Area 0 on the left half, area 3 on the right.
    NavigationGeometry g;
    g.addQuad({-10, 0, -5}, {-10, 0, 5}, {0, 0, 5}, {0, 0, -5}, 0);
    g.addQuad({0, 0, -5}, {0, 0, 5}, {10, 0, 5}, {10, 0, -5}, 3);
    auto mesh = bake(g);
    ASSERT_TRUE(mesh);
    const Vector3 left{-6, 0, 0}, right{6, 0, 0};
    struct Case {
        int mask;
        bool found;
    };
    // Bit n of the mask admits area n, so 1 | 8 admits areas 0 and 3. With just one of them the
    // far point is out of reach, and the answer is no path at all, not a partial one ending at x =
    // 0.
    for (Case c : {Case{DetourMesh::kAllAreas, true}, Case{1 | 8, true}, Case{1, false},
                   Case{8, false}, Case{0, false}})
        EXPECT_EQ(!mesh->calculatePath(left, right, c.mask).empty(), c.found) << "mask " << c.mask;
}

TEST(DetourMesh, NothingWalkableBakesAnEmptyMesh) {
    NavigationGeometry g;
    g.addBox(boxCorners({0, 1, 0}, {4, 2, 4}), NavigationGeometry::kObstacle);
    // A wall-steep walkable ramp and a floor facing down are not walked on either.
    g.addQuad({-10, 0, 6}, {-10, 10, 7}, {10, 10, 7}, {10, 0, 6}, 0);
    // These corners run the other way round from the walkable floors above (first along x, then
    // along z), which turns the face's normal down.
    g.addQuad({-10, -2, -10}, {10, -2, -10}, {10, -2, 10}, {-10, -2, 10}, 0);
    auto mesh = bake(g);
    // Having nothing to walk on is no error: the bake succeeds with zero polygons, and queries on
    // the result give an empty path.
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->polygonCount(), 0);
    EXPECT_TRUE(mesh->calculatePath({0, 0, -5}, {0, 0, 5}).empty());
}

TEST(DetourMesh, BadGeometryIsRefusedWithAReason) {
    NavigationGeometry nan;
    // A single coordinate that is not a number is enough to refuse the whole bake.
    nan.addTriangle({0, 0, 0}, {0, 0, std::nanf("")}, {1, 0, 0}, 0);
    auto refused = DetourMesh::bake(nan, {});
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("finite"), std::string::npos);

    NavigationGeometry huge;
    // Finite this time, but 20,000 units along each side, which is refused under the default
    // settings.
    huge.addQuad({-1e4f, 0, -1e4f}, {-1e4f, 0, 1e4f}, {1e4f, 0, 1e4f}, {1e4f, 0, -1e4f}, 0);
    auto tooLarge = DetourMesh::bake(huge, {});
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_NE(tooLarge.error().find("too large"), std::string::npos);
}

}  // namespace
}  // namespace sc
