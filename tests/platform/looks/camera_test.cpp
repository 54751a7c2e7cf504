/*
 * Checks which camera counts as the active one and how viewport points and world points map to
 * each other. Each test loads its own inline scene into a fresh TestRun and asks the camera
 * directly, without running a frame. In viewport space (0.5, 0.5) is the centre, and z is the
 * distance ahead of the camera, negative behind it.
 */
#include "platform/looks/camera.h"

#include <gtest/gtest.h>

#include "looks_test_types.h"
#include "platform/scene/engine.h"
#include "scene_fixture.h"

namespace sc {
namespace {

TEST(Camera, ActiveIsTheEnabledOneWithTheHighestDepth) {
    testing::registerLooksTypesOnce();
    testing::TestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Main", "components": [{"type": "Camera", "depth": 0}]},
        {"name": "Map", "components": [{"type": "Camera", "depth": 5}]},
        {"name": "Off", "active": false, "components": [{"type": "Camera", "depth": 9}]},
        {"name": "Cut", "components": [{"type": "Camera", "depth": 7, "enabled": false}]}]})"));
    Engine& engine = run.engine();
    // Off has depth 9 and Cut has 7, yet Map wins with 5: an inactive object and a disabled
    // component both drop out of the choice. Each step below flips one switch, so the winner's
    // depth goes 5, 0, 7, 9.
    EXPECT_EQ(Camera::active(engine), run.component<Camera>("Map"));
    run.component<Camera>("Map")->setEnabled(false);
    EXPECT_EQ(Camera::active(engine), run.component<Camera>("Main"));
    run.component<Camera>("Cut")->setEnabled(true);
    EXPECT_EQ(Camera::active(engine), run.component<Camera>("Cut"));
    run.find("Off")->setActive(true);
    EXPECT_EQ(Camera::active(engine), run.component<Camera>("Off"));
}

TEST(Camera, ViewportPointsAndRaysAgree) {
    testing::registerLooksTypesOnce();
    testing::TestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Eye",
        "transform": {"position": [0, 2, -10], "rotation": [0, 90, 0]},
        "components": [{"type": "Camera", "fieldOfView": 60}]}]})"));
    Camera* cam = run.component<Camera>("Eye");
    // Looking along +x from (0, 2, -10).
    EXPECT_TRUE(approximately(cam->worldToViewportPoint({5, 2, -10}), {0.5f, 0.5f, 5}));
    for (Vector2 v : {Vector2{0.5f, 0.5f}, Vector2{0.1f, 0.8f}, Vector2{0.9f, 0.2f}}) {
        // A point further along the ray has to project back to the viewport point the ray came
        // from. The distance of 7 only moves it off the origin, in front of the camera.
        Ray ray = cam->viewportPointToRay(v);
        Vector3 back = cam->worldToViewportPoint(ray.origin + ray.direction * 7);
        EXPECT_NEAR(back.x, v.x, 1e-4f);
        EXPECT_NEAR(back.y, v.y, 1e-4f);
        EXPECT_GT(back.z, 0);
    }
    EXPECT_LT(cam->worldToViewportPoint({-5, 2, -10}).z, 0) << "behind the camera";
}

}  // namespace
}  // namespace sc
