// The renderer's matrices against the platform's own transforms and the scene's conventions.
#include "frontend/renderer_math.h"

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "scene_fixture.h"

namespace {

using sc::Quaternion;
using sc::Vector3;
using sc::frontend::Mat4;

void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(RendererMath, RotationMatrixTurnsPointsAsTheQuaternionDoes) {
    const Vector3 eulers[] = {{0, 90, 0}, {90, 0, 0}, {0, 0, 90}, {30, -45, 120}, {-10, 200, 5}};
    const Vector3 p{1, 2, 3};
    for (Vector3 e : eulers) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Quaternion q = Quaternion::euler(e);
        expectNear(Mat4::rotation(q).transformPoint(p), q * p);
    }
}

TEST(RendererMath, WorldMatrixMatchesTheTransformThroughScaledParents) {
    sc::testing::TestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Root",
        "transform": {"position": [1, 2, 3], "rotation": [10, 40, 0], "scale": [2, 1, 3]},
        "children": [{"name": "Arm",
          "transform": {"position": [0, 1, 2], "rotation": [0, 0, 30], "scale": [1, 0.5, 1]},
          "children": [{"name": "Tip", "transform": {"position": [0.5, 0, 1]}}]}]}]})"));
    const sc::Transform& tip = run.find("Root/Arm/Tip")->transform();
    const Mat4 m = sc::frontend::worldMatrix(tip);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.3f, -2, 5}})
        expectNear(m.transformPoint(p), tip.transformPoint(p), 1e-3f);
}

TEST(RendererMath, ViewLooksAlongTheCamerasForwardIntoNegativeEyeZ) {
    // A camera at (0, 0, -5) turned 90 degrees about y looks along +x.
    const Mat4 view = Mat4::view({0, 0, -5}, Quaternion::euler(0, 90, 0));
    const Vector3 ahead = view.transformPoint({10, 0, -5});
    expectNear(ahead, {0, 0, -10});
    // The camera's own right stays +x in eye space.
    const Vector3 right =
        view.transformPoint(Vector3{0, 0, -5} + Quaternion::euler(0, 90, 0) * Vector3{1, 0, 0});
    expectNear(right, {1, 0, 0});
    // Through the projection, a point ahead lands in the middle of the screen, inside the depth
    // range; one behind does not.
    const Mat4 vp = Mat4::perspective(60, 16.0f / 9, 0.3f, 100) * view;
    const Vector3 ndc = vp.transformPoint({10, 0, -5});
    expectNear({ndc.x, ndc.y, 0}, {0, 0, 0});
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

TEST(RendererMath, InverseUndoesAndMirroringShowsInTheDeterminant) {
    const Mat4 m = Mat4::trs({1, -2, 3}, Quaternion::euler(20, 30, 40), {2, 3, 0.5f});
    const Mat4 id = m * m.inverse();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(id.m[i], Mat4::identity().m[i], 1e-4f) << i;
    EXPECT_GT(m.determinant3(), 0);
    EXPECT_LT(Mat4::trs({}, Quaternion::identity(), {-1, 1, 1}).determinant3(), 0);
}

}  // namespace
