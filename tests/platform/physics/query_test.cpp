// Ray casts, sphere overlaps and the shapes' triangles.
#include <gtest/gtest.h>

#include "physics_test_scene.h"

namespace sc::testing {
namespace {

// Along +x from the origin: a trigger, a pane on layer 8, a wall on layer 0.
constexpr const char* kRange = R"({"objects": [
    {"name": "Sensor", "transform": {"position": [1.5, 0, 0]},
     "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "Pane", "layer": 8, "transform": {"position": [3, 0, 0]},
     "components": [{"type": "BoxCollider"}]},
    {"name": "Wall", "transform": {"position": [6, 0, 0]},
     "components": [{"type": "BoxCollider"}]}]})";

// One ray against kRange. Bit n of the mask accepts layer n, and the distance is read only when a
// hit is expected.
struct RayCase {
    const char* name;
    std::uint32_t mask;
    bool triggers;
    const char* expected;  // null: no hit
    float distance;
};

// An empty fixture is enough, since it just carries the parameter. The parameterised cases run as
// Physics/Rays while the plain tests further down run as Rays, which matters when filtering by
// name.
class Rays : public ::testing::TestWithParam<RayCase> {};

TEST_P(Rays, FirstAcceptedColliderAlongTheRay) {
    const RayCase& c = GetParam();
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(kRange));
    run.frames(1);
    // The direction has length 2, yet the distances are expected in metres: the Pane's near face
    // is at 3 - 0.5 = 2.5, not 1.25. The query must therefore not measure in multiples of the
    // direction vector.
    auto hit = run.world().raycast({0, 0, 0}, {2, 0, 0}, 100, c.mask, c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along +x, so the hit point is simply the distance on
    // the x axis, and the struck face looks back along -x.
    EXPECT_TRUE(approximately(hit->point, {c.distance, 0, 0}, 1e-3f));
    EXPECT_TRUE(approximately(hit->normal, {-1, 0, 0}, 1e-3f));
}

// The boxes are unit cubes, so each near face lies 0.5 before its centre: Sensor 1.0, Pane 2.5,
// Wall 5.5. Clearing bit 8 lets the ray through the Pane, and no object is on layer 5.
INSTANTIATE_TEST_SUITE_P(
    Physics, Rays,
    ::testing::Values(RayCase{"AllLayers", kAllLayers, false, "Pane", 2.5f},
                      RayCase{"MaskedOutLayerIsPassed", kAllLayers & ~(1u << 8), false, "Wall",
                              5.5f},
                      RayCase{"TriggersWhenAsked", kAllLayers, true, "Sensor", 1.0f},
                      RayCase{"NothingOnTheLayersAsked", 1u << 5, false, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rays, ShortRayStopsShortAndChildPartsAnswerForThemselves) {
    PhysicsRun run;
    // Bucket's position is relative to Loader, so it lies at x = 10 - 2 = 8 and its near side at 8
    // - 0.5 = 7.5. A ray of length 7 ends before it.
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Loader", "transform": {"position": [10, 0, 0]},
         "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}],
         "children": [{"name": "Bucket", "layer": 3, "transform": {"position": [-2, 0, 0]},
                       "components": [{"type": "SphereCollider", "radius": 0.5}]}]}]})"));
    run.frames(1);
    EXPECT_FALSE(run.world().raycast({0, 0, 0}, {1, 0, 0}, 7));
    auto bucket = run.world().raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(bucket);
    EXPECT_EQ(bucket->collider->object().name(), "Bucket");
    EXPECT_NEAR(bucket->distance, 7.5f, 1e-3f);
    // With layer 3 masked out the ray passes the Bucket and reaches the Loader's own box. Each
    // collider is filtered by the layer of its own object, not by that of the body it belongs to.
    auto body = run.world().raycast({0, 0, 0}, {1, 0, 0}, 100, ~(1u << 3));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->collider->object().name(), "Loader");
}

TEST(Rays, SeeCollidersEnabledSinceTheLastStep) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(kRange));
    run.frames(1);
    // No frame runs between this change and the query, nor between creating Late and the second
    // query, so the world must take in collider changes when it is asked, not just when it steps.
    run.component<BoxCollider>("Pane")->setEnabled(false);
    auto hit = run.world().raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Wall");
    auto& extra = run.engine().createObject("Late");
    extra.transform().setPosition({2, 0, 0});
    extra.addComponent<BoxCollider>();
    hit = run.world().raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Late");
}

TEST(Overlaps, SphereFindsEachTouchingColliderOnce) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(kRange));
    run.frames(1);
    auto names = [&](bool triggers) {
        std::vector<std::string> out;
        // The sphere covers x = 1.35 to 3.15. The Sensor ends at 2 and the Pane starts at 2.5, so
        // both are touched, while the Wall starts at 5.5.
        for (const auto& c : run.world().overlapSphere({2.25f, 0, 0}, 0.9f, kAllLayers, triggers))
            out.push_back(c->object().name());
        // Sorting makes the comparison independent of the order of the results. A collider
        // returned twice would still show up as a repeated name.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(false), std::vector<std::string>{"Pane"});
    EXPECT_EQ(names(true), (std::vector<std::string>{"Pane", "Sensor"}));
}

// One surface and one point on it. The ground text is pasted straight after the size field, so it
// must be empty or begin with a comma; the expected height is in world space and includes the
// object's y = 1.
struct GroundCase {
    const char* name;
    const char* ground;  // GroundCollider fields beyond the 10 x 10 size
    float scaleY;
    float x;
    float expected;  // the height a ray from above meets at (x, 0)
};

// Carries the parameter and needs no set-up, because each case builds its own scene.
class Ground : public ::testing::TestWithParam<GroundCase> {};

TEST_P(Ground, RaysMeetTheSurfaceAndHeightAtAgrees) {
    const GroundCase& c = GetParam();
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(std::string(R"({"objects": [{"name": "Site",
        "transform": {"position": [0, 1, 0], "scale": [1, )") +
                              std::to_string(c.scaleY) +
                              R"(, 1]},
        "components": [{"type": "GroundCollider", "size": [10, 10])" +
                              c.ground + "}]}]}"));
    run.frames(1);
    // Starting at y = 50 with a reach of 100, the ray begins above the tallest surface (y = 5) and
    // would carry on well below the ground.
    auto hit = run.world().raycast({c.x, 50, 0}, Vector3::down(), 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, c.expected, 1e-3f);
    // Compared with the same number as the ray hit, so heightAt must apply the object's position
    // and vertical scale as the collision surface does.
    EXPECT_NEAR(run.component<GroundCollider>("Site")->heightAt(c.x, 0), c.expected, 1e-3f);
}

// A 3 x 3 grid over 10 m with a 2 m peak in the middle, the object at y = 1.
constexpr const char* kPeak = R"(, "resolution": 3, "heights": [0, 0, 0, 0, 2, 0, 0, 0, 0])";

// The peak falls in a straight line from 2 m at x = 0 to zero at the edge, x = 5. At 2.5 that
// gives 1 + 1 = 2, at 4.9 it gives 1 + 2 * 0.1 / 5 = 1.04, and doubling the scale lifts the peak
// to 1 + 2 * 2 = 5.
INSTANTIATE_TEST_SUITE_P(Physics, Ground,
                         ::testing::Values(GroundCase{"Flat", "", 1, 2, 1},
                                           GroundCase{"Peak", kPeak, 1, 0, 3},
                                           GroundCase{"Slope", kPeak, 1, 2.5f, 2},
                                           GroundCase{"ScaledPeak", kPeak, 2, 0, 5},
                                           GroundCase{"NearTheEdge", kPeak, 1, 4.9f, 1.04f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shapes, TrianglesFaceOutwardAndBoundTheShape) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Box", "transform": {"position": [1, 2, 3], "rotation": [0, 30, 0], "scale": [2, 1, 1]},
         "components": [{"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0]}]},
        {"name": "Ball", "components": [{"type": "SphereCollider", "radius": 2}]},
        {"name": "Pill", "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 0}]},
        {"name": "Site", "components": [{"type": "GroundCollider", "size": [4, 4], "resolution": 3,
                                          "heights": [0, 0, 0, 0, 1, 0, 0, 0, 0]}]}]})"));
    for (const char* name : {"Box", "Ball", "Pill", "Site"}) {
        SCOPED_TRACE(name);
        const Collider* c = run.component<Collider>(name);
        std::vector<Vector3> v;
        std::vector<int> idx;
        c->appendTriangles(v, idx);
        ASSERT_FALSE(idx.empty());
        ASSERT_EQ(idx.size() % 3, 0u);
        const ColliderBounds b = c->bounds();
        // Box, ball and pill are convex and symmetric, so the centre of the bounds is also the
        // centre of the shape, even for the rotated box. The ground is an open sheet with no
        // inside, which is why it gets a check of its own.
        const Vector3 mid = b.center();
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            const Vector3 a = v[idx[i]], p = v[idx[i + 1]], q = v[idx[i + 2]];
            // The cross product follows the index order, so swapping two indices flips it and
            // fails the checks below. A triangle with no area gives zero and fails as well.
            const Vector3 n = Vector3::cross(p - a, q - a);
            if (std::string(name) == "Site")
                EXPECT_GT(n.y, 0) << "ground faces up";
            else
                EXPECT_GT(Vector3::dot(n, (a + p + q) / 3 - mid), 0)
                    << "faces away from the middle";
        }
    }
    const ColliderBounds ball = run.component<Collider>("Ball")->bounds();
    EXPECT_TRUE(approximately(ball.min, {-2, -2, -2}));
    EXPECT_TRUE(approximately(ball.max, {2, 2, 2}));
    // Direction 0 lays the pill along x. The height of 3 includes the round ends, and the other
    // two sizes are twice the radius: 2 * 0.5 = 1.
    const ColliderBounds pill = run.component<Collider>("Pill")->bounds();
    EXPECT_TRUE(approximately(pill.size(), {3, 1, 1}, 0.01f));
    std::vector<Vector3> v;
    std::vector<int> idx;
    run.component<Collider>("Box")->appendTriangles(v, idx);
    // Six faces of two triangles with three indices each make 36.
    EXPECT_EQ(idx.size(), 36u);
    // The box's top centre: centre (0, 1, 0) plus half its height, in world space.
    EXPECT_NEAR(run.component<Collider>("Box")->bounds().max.y, 2 + 1 + 1, 1e-4f);
}

}  // namespace
}  // namespace sc::testing
