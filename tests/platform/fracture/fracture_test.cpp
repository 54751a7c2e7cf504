// Blowing objects apart into debris that flies, falls and goes away.
#include "platform/fracture/explode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/type_registry.h"
#include "platform/fracture/fracture.h"
#include "platform/fracture/fracture_types.h"
#include "platform/looks/looks_types.h"
#include "platform/looks/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigid_body.h"
#include "scene_fixture.h"

namespace sc {
namespace {

using testing::TestRun;

// The lambda runs during static initialisation, so the three sets of types are known before a test
// body creates its TestRun and loads a scene.
const bool kRegistered = [] {
    App::addTypeRegistration(&registerPhysicsTypes);
    App::addTypeRegistration(&registerLooksTypes);
    App::addTypeRegistration(&registerFractureTypes);
    return true;
}();

// A red 2 x 2 x 2 crate resting on the ground, with a Fracture component.
const char* kCrateScene = R"({"objects": [
  {"name": "Ground", "components": [{"type": "GroundCollider", "size": [60, 60]}]},
  {"name": "Crate", "transform": {"position": [0, 1, 0], "scale": [2, 2, 2]}, "components": [
    {"type": "BoxCollider"},
    {"type": "MeshRenderer", "color": "#FF0000"},
    {"type": "Fracture", "pieceCount": 6, "explosionForce": 4, "debrisLifetime": 1.5,
     "debrisSizeFraction": 0.25, "seed": 7}]},
  {"name": "Plain", "transform": {"position": [10, 0.5, 0]}, "components": [
    {"type": "MeshRenderer", "color": "#00FF00"}]}]})";

// Finds live debris by its exact name, such as "Crate Debris" for "Crate". Only scene roots are
// searched, so a piece parented under another object would not be counted. A scene must be active,
// as the pointer is used unchecked.
std::vector<SceneObject*> debrisOf(Engine& engine, const std::string& name) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : engine.scenes().activeScene()->roots())
        if (root->name() == name + " Debris" && !root->isDestroyed()) out.push_back(root);
    return out;
}

// The list must not be empty, since the sum is divided by the number of points.
Vector3 mean(const std::vector<Vector3>& points) {
    Vector3 sum;
    for (const Vector3& p : points)
        sum += p;
    return sum / static_cast<float>(points.size());
}

TEST(Fracture, ExplodeScattersDebrisThatLeavesAfterItsLifetime) {
    TestRun run;
    ASSERT_TRUE(run.loadScene(kCrateScene));
    run.frames(2);
    SceneObject* crate = run.find("Crate");
    // The blast is started by name through the registry with an empty argument, which also covers
    // the registration of Explode.
    auto called = TypeRegistry::instance().call(*crate, "Fracture", "Explode", EventArg{});
    ASSERT_TRUE(called) << called.error();
    // The crate is switched off, not destroyed, so its component can still be asked here and the
    // object can be found again at the end of the test.
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_TRUE(crate->getComponent<Fracture>()->exploded());

    auto pieces = debrisOf(run.engine(), "Crate");
    ASSERT_EQ(pieces.size(), 6u);
    std::vector<Vector3> start;
    for (SceneObject* p : pieces) {
        EXPECT_TRUE(p->activeInHierarchy());
        EXPECT_EQ(p->transform().parent(), nullptr) << "debris must not die with the crate";
        ASSERT_TRUE(p->getComponent<RigidBody>());
        ASSERT_TRUE(p->getComponent<BoxCollider>());
        ASSERT_TRUE(p->getComponent<MeshRenderer>());
        EXPECT_EQ(p->getComponent<MeshRenderer>()->displayColor(), Color::red());
        const Vector3 at = p->transform().position();
        // The crate's centre is (0, 1, 0) and its side is 2, so a piece that starts inside it has
        // its centre at most 1 away on each axis.
        const Vector3 offset = at - Vector3(0, 1, 0);
        EXPECT_LE(std::abs(offset.x), 1.0f);
        EXPECT_LE(std::abs(offset.y), 1.0f);
        EXPECT_LE(std::abs(offset.z), 1.0f);
        // The crate's scale is 2 and debrisSizeFraction is 0.25, hence 2 * 0.25 = 0.5.
        EXPECT_NEAR(p->transform().lossyScale().x, 0.5f, 1e-4f);  // a quarter of the crate
        start.push_back(at);
    }

    // The pieces are destroyed later in the test, when raw pointers would dangle. A handle turns
    // false instead, so the handles are taken while the pieces are still alive.
    std::vector<Handle<SceneObject>> handles;
    for (SceneObject* p : pieces)
        handles.push_back(p->handle());
    // 0.4 s is well inside the 1.5 s lifetime, so each handle must still be valid below.
    run.seconds(0.4);
    std::vector<Vector3> later;
    float spreadBefore = 0, spreadAfter = 0;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        ASSERT_TRUE(handles[i]);
        later.push_back(handles[i]->transform().position());
        EXPECT_GT(Vector3::distance(later[i], start[i]), 0.5f) << "piece " << i;
    }
    // Spread is measured around the mean of the same moment. Movement shared by the whole group,
    // such as falling, therefore does not count as flying apart.
    const Vector3 c0 = mean(start), c1 = mean(later);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        spreadBefore += Vector3::distance(start[i], c0);
        spreadAfter += Vector3::distance(later[i], c1);
    }
    EXPECT_GT(spreadAfter, spreadBefore * 2) << "the pieces fly apart";

    run.seconds(1.2);  // 1.6 s after the blast, past the 1.5 s lifetime
    for (const auto& h : handles)
        EXPECT_FALSE(h);
    // The handles cover the pieces known from the start; this search by name also catches live
    // debris that was never in that list.
    EXPECT_TRUE(debrisOf(run.engine(), "Crate").empty());
    EXPECT_FALSE(run.find("Crate")->activeSelf());
}

TEST(Fracture, ExplodeWorksOnAnyObjectAndFollowsTheSeed) {
    // Each blast gets a fresh TestRun, so the result depends on the settings and not on an earlier
    // blast. The checks inside are EXPECTs because ASSERT returns void and cannot be used in a
    // lambda that returns a vector.
    auto blast = [](FractureSettings settings) {
        TestRun run;
        EXPECT_TRUE(run.loadScene(kCrateScene));
        // Plain has a MeshRenderer but no Fracture component, so the settings come from the caller
        // alone.
        auto debris = explode(*run.find("Plain"), settings);
        std::vector<Vector3> state;
        for (const auto& h : debris) {
            // No frame runs between the blast and these reads, so the state is the starting
            // layout, with position and velocity taking turns in the list.
            state.push_back(h->transform().position());
            state.push_back(h->getComponent<RigidBody>()->velocity());
            EXPECT_EQ(h->getComponent<MeshRenderer>()->displayColor(), Color::green());
        }
        EXPECT_FALSE(run.find("Plain")->activeSelf());
        // Gone already: a second blast finds nothing to break.
        EXPECT_TRUE(explode(*run.find("Plain"), settings).empty());
        return state;
    };
    FractureSettings settings;
    const auto first = blast(settings);
    // Two vectors are stored for each piece, hence twice the default piece count.
    EXPECT_EQ(first.size(), 2u * FractureSettings{}.pieceCount);
    EXPECT_EQ(blast(settings), first);
    // Only the seed changes, so a different result has to come from it.
    settings.seed = 99;
    EXPECT_NE(blast(settings), first);
}

}  // namespace
}  // namespace sc
