// The navigation line: the path query's corners every frame; nothing when there is no route.
#include "tasks/show_navigation_path.h"

#include <gtest/gtest.h>

#include "game_test_run.h"
#include "platform/looks/line_renderer.h"

namespace sitecrew {
namespace {

// A 20 x 20 walkable ground with a wall across the middle, the player west of it, the target
// east of it.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "components": [
    {"type": "GroundCollider", "size": [20, 20]}, {"type": "NavigationSurface"}]},
  {"name": "Wall", "transform": {"position": [0, 1.5, 0], "scale": [2, 3, 10]},
   "components": [{"type": "BoxCollider"}]},
  {"name": "Player", "id": "player", "transform": {"position": [-6, 0, 1]}},
  {"name": "Target", "id": "target", "transform": {"position": [6, 0, -1]}},
  {"name": "Line", "components": [{"type": "LineRenderer"},
    {"type": "ShowNavigationPath", "Player": {"ref": "player"}, "target": {"ref": "target"}}]}
]})";

TEST(ShowNavigationPath, DrawsTheRouteAroundTheWallAndEmptiesWhenThereIsNone) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(kScene));
    run.frames(1);
    auto* line = run.component<sc::LineRenderer>("Line");
    ASSERT_GE(line->positionCount(), 3) << "the wall is in the way";
    EXPECT_LT(sc::Vector3::distance(line->getPosition(0), {-6, 0, 1}), 0.3f);
    EXPECT_LT(sc::Vector3::distance(line->getPosition(line->positionCount() - 1), {6, 0, -1}),
              0.3f);
    const auto& path = run.component<ShowNavigationPath>("Line")->path;
    ASSERT_EQ(static_cast<int>(path.size()), line->positionCount());
    for (int i = 0; i < line->positionCount(); ++i)
        EXPECT_EQ(line->getPosition(i), path[static_cast<std::size_t>(i)]) << "corner " << i;

    sc::Transform& target = run.find("Target")->transform();
    target.setPosition({30, 0, 0});  // off the mesh
    run.frames(1);
    EXPECT_EQ(line->positionCount(), 0);

    target.setPosition({-6, 0, 8});  // reachable again, on the player's side
    run.frames(1);
    EXPECT_EQ(line->positionCount(), 2) << "the route is queried anew each frame";
}

// The point line keeps what it had with fewer than two points; without a line it says so.
TEST(DrawPath, FollowsItsPointsAndKeepsTheLineWithFewerThanTwo) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
      {"name": "A", "id": "a", "transform": {"position": [1, 0, 0]}},
      {"name": "B", "id": "b", "transform": {"position": [2, 0, 0]}},
      {"name": "C", "id": "c", "transform": {"position": [3, 1, 0]}},
      {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[9, 9, 9]]},
        {"type": "DrawPath", "path": [{"ref": "a"}]}]},
      {"name": "Full", "components": [{"type": "LineRenderer"},
        {"type": "DrawPath", "path": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}]}]},
      {"name": "Bare", "components": [{"type": "DrawPath", "path": [{"ref": "a"}, {"ref": "b"}]}]}
    ]})"));
    run.frames(2);
    auto* kept = run.component<sc::LineRenderer>("Line");
    ASSERT_EQ(kept->positionCount(), 1);
    EXPECT_EQ(kept->getPosition(0), (sc::Vector3{9, 9, 9}));

    auto* full = run.component<sc::LineRenderer>("Full");
    ASSERT_EQ(full->positionCount(), 3);
    EXPECT_EQ(full->getPosition(2), (sc::Vector3{3, 1, 0}));
    run.find("C")->transform().setPosition({4, 2, 0});
    run.frames(1);
    EXPECT_EQ(full->getPosition(2), (sc::Vector3{4, 2, 0}));
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "DrawPath on 'Bare' has no LineRenderer"));
}

}  // namespace
}  // namespace sitecrew
