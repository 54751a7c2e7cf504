#include "platform/vehicle/follow_camera.h"

#include <gtest/gtest.h>

#include "platform/data/type_registry.h"
#include "platform/looks/camera.h"
#include "platform/services/log.h"
#include "platform/vehicle/camera_settings.h"
#include "scene_fixture.h"
#include "vehicle_test_types.h"

namespace {

using sc::Vector3;

// A target turned to face +x, a follow camera on it, and a vehicle's own settings.
constexpr const char* kScene = R"({"objects": [
  {"name": "Target", "transform": {"position": [10, 0, 5], "rotation": [0, 90, 0]}},
  {"name": "Cam", "components": [
    {"type": "Camera", "fieldOfView": 60},
    {"type": "FollowCamera", "target": {"path": "Target"}, "distance": 8, "height": 2,
     "lookAtHeight": 1, "positionDamping": 3, "rotationDamping": 2}]},
  {"name": "Truck", "components": [
    {"type": "CameraSettings", "distance": 12, "height": 5, "fieldOfView": 50}]}]})";

// Where a settled camera sits for a target at `p` facing `forward`, and where it looks.
void expectSettled(const sc::Transform& cam, Vector3 p, Vector3 forward, float distance,
                   float height, float lookAtHeight) {
    Vector3 want = p - forward * distance + Vector3::up() * height;
    EXPECT_TRUE(sc::approximately(cam.position(), want, 0.01f))
        << cam.position().x << " " << cam.position().y << " " << cam.position().z;
    Vector3 look = (p + Vector3::up() * lookAtHeight - want).normalized();
    EXPECT_TRUE(sc::approximately(cam.forward(), look, 0.01f));
}

class FollowCameraTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.loadScene(kScene)); }
    sc::Transform& cam() { return run.find("Cam")->transform(); }
    sc::Transform& target() { return run.find("Target")->transform(); }

    sc::testing::TestRun run;
};

TEST_F(FollowCameraTest, SettlesBehindAndAboveAndFollowsSmoothly) {
    run.frames(1);  // first frame: straight into place
    expectSettled(cam(), {10, 0, 5}, {1, 0, 0}, 8, 2, 1);

    // The vehicle drives off and turns to face +z: the camera trails, then settles again.
    target().setPositionAndRotation({20, 0, 30}, sc::Quaternion::euler(0, 0, 0));
    run.frames(1);
    Vector3 goal{20, 2, 22};
    float gap = Vector3::distance(cam().position(), goal);
    EXPECT_GT(gap, 1.0f) << "it should trail, not jump";
    run.frames(1);
    EXPECT_LT(Vector3::distance(cam().position(), goal), gap) << "and close in";
    run.seconds(6);
    expectSettled(cam(), {20, 0, 30}, {0, 0, 1}, 8, 2, 1);

    // A pitched, rolled target still puts the camera level behind it.
    target().setRotation(sc::Quaternion::euler(-20, 0, 15));
    run.seconds(6);
    expectSettled(cam(), {20, 0, 30}, {0, 0, 1}, 8, 2, 1);

    // A destroyed target leaves the camera where it was.
    Vector3 before = cam().position();
    run.engine().destroy(target().object());
    run.frames(3);
    EXPECT_EQ(cam().position(), before);
    EXPECT_FALSE(run.component<sc::FollowCamera>("Cam")->target);
}

TEST_F(FollowCameraTest, CameraSettingsApplyChangesDistanceHeightAndFieldOfView) {
    run.frames(1);
    auto& registry = sc::TypeRegistry::instance();
    ASSERT_TRUE(registry.call(*run.find("Truck"), "CameraSettings", "Apply", sc::EventArg{}));
    auto* follow = run.component<sc::FollowCamera>("Cam");
    EXPECT_EQ(follow->distance, 12);
    EXPECT_EQ(follow->height, 5);
    EXPECT_EQ(run.component<sc::Camera>("Cam")->fieldOfView, 50);
    run.seconds(6);
    expectSettled(cam(), {10, 0, 5}, {1, 0, 0}, 12, 5, 1);

    // Without a follow camera there is nothing to apply to: a warning, nothing else changes.
    run.engine().destroy(*run.find("Cam"));
    run.frames(1);
    run.component<sc::CameraSettings>("Truck")->apply();
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Warning, "no follow camera"));
}

}  // namespace
