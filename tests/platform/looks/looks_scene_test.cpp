// The looks types as scenes author them, and the small state-only components.
#include <gtest/gtest.h>

#include "looks_test_types.h"
#include "platform/data/type_registry.h"
#include "platform/looks/animator.h"
#include "platform/looks/light.h"
#include "platform/looks/line_renderer.h"
#include "platform/looks/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "scene_fixture.h"

namespace sc {
namespace {

constexpr const char* kScene = R"({"objects": [
    {"name": "Ball", "transform": {"position": [1, 0, 0]}, "components": [
        {"type": "MeshRenderer", "mesh": "Sphere", "color": "#FF000080", "castShadows": false},
        {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 1, 0]], "useWorldSpace": false},
        {"type": "Animator", "speed": 2, "parameters": [
            {"name": "Speed", "kind": "Float", "value": 0.5},
            {"name": "Gear", "kind": "Int", "value": 3},
            {"name": "Open", "kind": "Bool", "value": 1}]}]},
    {"name": "Sun", "components": [{"type": "Light", "lightType": "Point", "intensity": 2}]}]})";

// The scene is loaded afresh for each test, so one test can change line points or triggers without
// touching the next.
class LooksScene : public ::testing::Test {
protected:
    void SetUp() override {
        // This call registers nothing itself: the work was done at static start-up, before run_
        // was built.
        testing::registerLooksTypesOnce();
        ASSERT_TRUE(run_.loadScene(kScene));
    }
    testing::TestRun run_;
};

TEST_F(LooksScene, AuthoredFieldsLoad) {
    auto* r = run_.component<MeshRenderer>("Ball");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh, PrimitiveMesh::Sphere);
    EXPECT_FALSE(r->castShadows);
    // The color is read back as text through the registry, so its alpha of 80 has to survive the
    // way from hex to floats and back.
    EXPECT_EQ(TypeRegistry::instance().dumpState(*r)["color"], "#FF000080");
    auto* a = run_.component<Animator>("Ball");
    // The three parameters are authored as plain numbers and their kind decides the getter, so the
    // Bool with value 1 reads as true.
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 0.5f);
    EXPECT_EQ(a->getInteger("Gear"), 3);
    EXPECT_TRUE(a->getBool("Open"));
    EXPECT_FLOAT_EQ(a->speed, 2);
    auto* sun = run_.component<Light>("Sun");
    // The scene key is lightType although the member is type, because "type" in a component's JSON
    // already names the component.
    EXPECT_EQ(sun->type, LightType::Point);
    EXPECT_FLOAT_EQ(sun->intensity, 2);
}

// A patch authored fully dissolved wakes with its own copy set, and its neighbour sharing the
// material is untouched; an object that is not active yet waits until it wakes.
TEST(LooksSceneStart, AuthoredFloatsSetTheOwnCopyWhenTheRendererWakes) {
    testing::registerLooksTypesOnce();
    testing::TestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Patch", "components": [{"type": "MeshRenderer",
            "floats": [{"name": "_DissolveAmount", "value": 1}]}]},
        {"name": "Plain", "components": [{"type": "MeshRenderer"}]},
        {"name": "Later", "active": false, "components": [{"type": "MeshRenderer",
            "floats": [{"name": "_DissolveAmount", "value": 0.5}]}]}]})"));
    auto* patch = run.component<MeshRenderer>("Patch");
    EXPECT_TRUE(patch->hasOwnMaterial());
    EXPECT_FLOAT_EQ(patch->getFloat("_DissolveAmount"), 1);
    EXPECT_FALSE(run.component<MeshRenderer>("Plain")->hasOwnMaterial());
    // The -1 is the fallback for a float that is not set. Getting it back shows that Patch's value
    // never reached the shared material.
    EXPECT_FLOAT_EQ(run.component<MeshRenderer>("Plain")->getFloat("_DissolveAmount", -1), -1);
    auto* later = run.component<MeshRenderer>("Later");
    EXPECT_FALSE(later->hasOwnMaterial());
    // Activating the object wakes the renderer at once: the value is there on the next line, with
    // no frame run in between.
    run.find("Later")->setActive(true);
    EXPECT_FLOAT_EQ(later->getFloat("_DissolveAmount"), 0.5f);
}

TEST(LooksSceneBad, UnknownMeshNameIsRefused) {
    testing::registerLooksTypesOnce();
    testing::TestRun run;
    auto loaded = run.loadScene(
        R"({"objects": [{"name": "X", "components": [{"type": "MeshRenderer", "mesh": "Blob"}]}]})");
    ASSERT_FALSE(loaded);
    // The error carries the path to the bad value in the scene: first object, first component, key
    // mesh.
    EXPECT_NE(loaded.error().find("/objects/0/components/0/mesh"), std::string::npos)
        << loaded.error();
}

TEST_F(LooksScene, LineRendererPointsStayInRange) {
    auto* line = run_.component<LineRenderer>("Ball");
    // Ball stands at (1, 0, 0) and useWorldSpace is false, so the local point (0, 1, 0) lands at
    // (1, 1, 0).
    EXPECT_TRUE(approximately(line->worldPosition(1), {1, 1, 0})) << "local space follows";
    // Writes outside the range are ignored on both sides and do not grow the line, so the count
    // stays 2. Reading outside it gives the zero vector.
    line->setPosition(5, {9, 9, 9});
    line->setPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->getPosition(7), Vector3());
    // Growing to 3 makes index 2 valid, so the same kind of write now takes effect.
    line->setPositionCount(3);
    line->setPosition(2, {0, 0, 4});
    EXPECT_EQ(line->getPosition(2), (Vector3{0, 0, 4}));
    // A negative count is treated as 0 and empties the line.
    line->setPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LooksScene, AnimatorTriggersStayUntilConsumed) {
    auto* a = run_.component<Animator>("Ball");
    EXPECT_FLOAT_EQ(a->getFloat("Missing"), 0);
    ASSERT_TRUE(TypeRegistry::instance().call(a->object(), "Animator", "SetTrigger", "Dig"));
    // Frames passing must not clear the trigger; it waits for whoever consumes it.
    run_.frames(3);
    EXPECT_TRUE(a->isTriggerSet("Dig"));
    // The first consume reports the trigger and clears it, so a second one finds nothing.
    EXPECT_TRUE(a->consumeTrigger("Dig"));
    EXPECT_FALSE(a->consumeTrigger("Dig"));
    a->setTrigger("Dig");
    // Resetting takes the trigger back without anyone having consumed it.
    a->resetTrigger("Dig");
    EXPECT_FALSE(a->isTriggerSet("Dig"));
}

}  // namespace
}  // namespace sc
