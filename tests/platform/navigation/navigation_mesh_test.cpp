// The engine's navigation mesh, baked from a scene's colliders.
#include "platform/navigation/navigation_mesh.h"

#include <gtest/gtest.h>

#include <string>

#include "path_checks.h"
#include "platform/data/type_registry.h"
#include "platform/navigation/navigation_types.h"
#include "platform/physics/physics_types.h"
#include "scene_fixture.h"

namespace sc {
namespace {

using testing::Footprint;
using testing::TestRun;

// Runs during static initialisation, before a test builds its run, so that the physics and
// navigation component types named in the JSON are registered by the time a scene loads. It has to
// stay at namespace scope for that.
const bool kRegistered = [] {
    App::addTypeRegistration(&registerPhysicsTypes);
    App::addTypeRegistration(&registerNavigationTypes);
    return true;
}();

// A 20 x 20 walkable ground and `extra` objects (JSON, each with a leading comma).
std::string groundScene(const std::string& extra) {
    // The first piece leaves the objects array open after Ground and the last one closes it. That
    // is why each extra object brings its own comma, and why an empty `extra` still gives valid
    // JSON.
    return R"({"objects": [
      {"name": "Ground", "components": [
        {"type": "GroundCollider", "size": [20, 20]}, {"type": "NavigationSurface"}]})" +
           extra + "]}";
}

// A wall 2 wide, 3 high and 10 long across the middle of the ground.
const std::string kWall = R"(,
      {"name": "Wall", "transform": {"position": [0, 1.5, 0], "scale": [2, 3, 10]},
       "components": [{"type": "BoxCollider"}]})";

// Checks the corners and the lines between them, as a line may cut through the wall while both its
// ends are clear. Touching the wall's edge is allowed, since Footprint treats the rectangle as
// open.
void expectAvoids(const std::vector<Vector3>& path, const Footprint& wall) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_FALSE(wall.contains(path[i])) << "corner " << i;
        if (i > 0) {
            EXPECT_FALSE(wall.crossedBy(path[i - 1], path[i])) << "segment " << i;
        }
    }
}

TEST(NavigationMesh, BakesAtLoadAndPathsGoAroundAStaticWall) {
    TestRun run;
    ASSERT_TRUE(run.loadScene(groundScene(kWall)));
    auto* mesh = run.engine().findModule<NavigationMesh>();
    ASSERT_TRUE(mesh) << "a NavigationSurface in the scene makes the module";
    // No path has been asked for yet, so this one bake came from loading the scene.
    EXPECT_EQ(mesh->bakeCount(), 1);
    EXPECT_GT(mesh->polygonCount(), 0);

    const Vector3 from{-6, 0, 1}, to{6, 0, -1};
    auto path = mesh->calculatePath(from, to);
    ASSERT_GE(path.size(), 3u);
    EXPECT_LT(Vector3::distance(path.front(), from), 0.3f);
    EXPECT_LT(Vector3::distance(path.back(), to), 0.3f);
    expectAvoids(path, {-1, 1, -5, 5});
    EXPECT_GT(testing::pathLength(path), Vector3::distance(from, to) + 4);

    struct Case {
        const char* what;
        Vector3 target;
    };
    // Each target is tried as the end and as the start, because a path must fail when either point
    // is off the mesh.
    for (const Case& c : {Case{"beyond the ground", {30, 0, 0}}, Case{"under it", {6, -5, 0}},
                          Case{"on the wall", {0, 3, 0}}}) {
        EXPECT_TRUE(mesh->calculatePath(from, c.target).empty()) << c.what;
        EXPECT_TRUE(mesh->calculatePath(c.target, from).empty()) << c.what;
    }
}

// Only static, enabled, solid colliders that no surface marks walkable block the way.
TEST(NavigationMesh, WhatBlocksTheWay) {
    struct Case {
        const char* what;
        const char* components;
        bool blocks;
    };
    const Case cases[] = {
        {"static box", R"([{"type": "BoxCollider"}])", true},
        {"box marked not walkable",
         R"([{"type": "BoxCollider"}, {"type": "NavigationSurface", "walkable": false}])", true},
        {"static sphere", R"([{"type": "SphereCollider", "radius": 0.5}])", true},
        {"box with a rigid body", R"([{"type": "BoxCollider"}, {"type": "RigidBody"}])", false},
        {"kinematic box",
         R"([{"type": "BoxCollider"}, {"type": "RigidBody", "isKinematic": true}])", false},
        {"trigger box", R"([{"type": "BoxCollider", "isTrigger": true}])", false},
        {"disabled box", R"([{"type": "BoxCollider", "enabled": false}])", false},
    };
    for (const Case& c : cases) {
        // A new run for each case keeps one block and its bake from affecting the next.
        TestRun run;
        // A 3 x 3 x 12 block across the line between the two points.
        const std::string block = std::string(R"(,
          {"name": "Block", "transform": {"position": [0, 1.5, 0], "scale": [3, 3, 12]},
           "components": )") + c.components +
                                  "}";
        auto loaded = run.loadScene(groundScene(block));
        ASSERT_TRUE(loaded) << c.what << ": " << loaded.error();
        auto path = run.engine().module<NavigationMesh>().calculatePath({-6, 0, 0}, {6, 0, 0});
        // The block reaches z = 6 and -6 and the ground 10 and -10, so a way round is left even
        // when it blocks. An empty path would therefore mean that the bake or the query failed,
        // not that the way is shut.
        ASSERT_FALSE(path.empty()) << c.what;
        // Over open ground the path is just its start and end, two corners; a third corner shows
        // that it had to turn.
        EXPECT_EQ(path.size() > 2, c.blocks) << c.what << ": " << path.size() << " corners";
        if (c.blocks) expectAvoids(path, {-1.5f, 1.5f, -6, 6});
    }
}

TEST(NavigationMesh, SettingsAndRebuildFollowTheScene) {
    TestRun run;
    ASSERT_TRUE(run.loadScene(groundScene(kWall + R"(,
      {"name": "Navigation", "components": [{"type": "NavigationSettings", "agentRadius": 1}]})")));
    // The settings component sits on an object of its own, apart from the ground, and still has to
    // apply to the bake made at load.
    auto& mesh = run.engine().module<NavigationMesh>();
    const Vector3 from{-6, 0, 1}, to{6, 0, -1};
    auto path = mesh.calculatePath(from, to);
    ASSERT_GE(path.size(), 3u);
    // A metre of agent radius keeps it well off (corners cut at 45 degrees come a bit nearer);
    // the default half metre would come within 0.6 m.
    const Footprint wall{-1, 1, -5, 5};
    // Measuring segments covers the corners too, since the samples include both ends of each one.
    for (std::size_t i = 1; i < path.size(); ++i)
        EXPECT_GT(wall.clearance(path[i - 1], path[i]), 0.75f) << "segment " << i;

    // Moved out of the way, the wall still blocks until the mesh is baked again.
    run.find("Wall")->transform().setPosition({0, 1.5f, 30});
    EXPECT_GE(mesh.calculatePath(from, to).size(), 3u);
    // Called by type and method name instead of through mesh.rebuild(), so the registered
    // "Rebuild" is covered as well.
    auto called = TypeRegistry::instance().call(*run.find("Navigation"), "NavigationSettings",
                                                "Rebuild", EventArg{});
    ASSERT_TRUE(called) << called.error();
    // One bake at load and one from Rebuild: neither moving the wall nor asking for paths has
    // added another.
    EXPECT_EQ(mesh.bakeCount(), 2);
    // At z = 30 the wall stands well past the ground's edge at z = 10, so the new mesh gives a
    // straight line of two corners.
    EXPECT_EQ(mesh.calculatePath(from, to).size(), 2u);
}

TEST(NavigationMesh, SurfaceAreasAreWhatTheMaskSelects) {
    TestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
      {"name": "West", "transform": {"position": [-5, 0, 0]}, "components": [
        {"type": "GroundCollider", "size": [10, 10]}, {"type": "NavigationSurface"}]},
      {"name": "East", "transform": {"position": [5, 0, 0]}, "components": [
        {"type": "GroundCollider", "size": [10, 10]},
        {"type": "NavigationSurface", "area": 2}]},
      {"name": "Odd", "transform": {"position": [0, 0, 20]}, "components": [
        {"type": "GroundCollider", "size": [4, 4]},
        {"type": "NavigationSurface", "area": 40}]}]})"));
    // West covers x from -10 to 0 and East from 0 to 10, so they meet at x = 0 and a path can
    // cross. West names no area and is selected by bit 1 (area 0), East by bit 4 (area 2).
    auto& mesh = run.engine().module<NavigationMesh>();
    const Vector3 west{-6, 0, 0}, east{6, 0, 0};
    EXPECT_FALSE(mesh.calculatePath(west, east).empty());
    EXPECT_FALSE(mesh.calculatePath(west, east, 1 | 4).empty());
    // With area 0 alone the start is on the mesh but East is closed, and the path is empty instead
    // of stopping at the border.
    EXPECT_TRUE(mesh.calculatePath(west, east, 1).empty());
    // Area 40 has no bit in an int mask. The scene still loads, and the warning begins with the
    // object's name so that it can be found.
    EXPECT_TRUE(run.log().contains(LogLevel::Warning, "Odd: navigation area 40"));
}

TEST(NavigationMesh, ABakeThatCannotBeDoneIsLoggedAndLeavesNoMesh) {
    TestRun run;
    // A kilometre of ground at a centimetre per cell is far beyond what one bake takes.
    ASSERT_TRUE(run.loadScene(R"({"objects": [
      {"name": "Ground", "components": [
        {"type": "GroundCollider", "size": [1000, 1000]}, {"type": "NavigationSurface"},
        {"type": "NavigationSettings", "cellSize": 0.001}]}]})"));
    // The scene itself loaded: a bake that fails is reported in the log, and the module is still
    // there to be asked.
    auto& mesh = run.engine().module<NavigationMesh>();
    EXPECT_TRUE(run.log().contains(LogLevel::Error, "too large for the cell size"));
    EXPECT_FALSE(mesh.baked());
    // Without a mesh a query gives an empty path, the same answer as for points that cannot be
    // reached.
    EXPECT_TRUE(mesh.calculatePath({0, 0, 0}, {5, 0, 5}).empty());
    // Asking again with the same settings fails again, this time reported to the caller as false.
    EXPECT_FALSE(mesh.rebuild());
}

}  // namespace
}  // namespace sc
