// The physics types as scenes and the dump see them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "physics_test_scene.h"
#include "platform/physics/particle_system.h"

namespace sc::testing {
namespace {

// The look-up result is dereferenced unchecked, so the type must already be registered: a caller
// needs a live PhysicsRun before asking. Names come out in the order allFields gives them, which
// is the order the tests compare.
std::vector<std::string> fieldNames(const char* type) {
    auto& r = TypeRegistry::instance();
    std::vector<std::string> out;
    for (const auto& f : r.allFields(*r.find(type)))
        out.push_back(f.field->name);
    return out;
}

TEST(PhysicsTypes, FieldsInDeclarationOrderWithTheColliderBaseFirst) {
    PhysicsRun run;  // registrations run with the app
    using Names = std::vector<std::string>;
    EXPECT_EQ(fieldNames("RigidBody"),
              (Names{"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints"}));
    // The first four names recur in each shape below because they come from the shared base; the
    // shape's own fields follow. A field added to the base therefore changes all four collider
    // lists here.
    EXPECT_EQ(fieldNames("BoxCollider"),
              (Names{"isTrigger", "center", "material", "sharedMaterial", "size"}));
    EXPECT_EQ(fieldNames("SphereCollider"),
              (Names{"isTrigger", "center", "material", "sharedMaterial", "radius"}));
    EXPECT_EQ(fieldNames("CapsuleCollider"),
              (Names{"isTrigger", "center", "material", "sharedMaterial", "radius", "height",
                     "direction"}));
    EXPECT_EQ(fieldNames("GroundCollider"),
              (Names{"isTrigger", "center", "material", "sharedMaterial", "size", "resolution",
                     "heights"}));
    // Only the first name is pinned, so fields can be added after it without touching this test.
    EXPECT_EQ(fieldNames("ParticleSystem").front(), "duration");
    EXPECT_TRUE(TypeRegistry::instance().find("RigidBodyConstraints")->member("FreezeAll"));
}

// Constraints are flags: a scene joins members with "|", the dump writes them back the same way
// (widest members first), and a wrong name is refused with the members listed.
TEST(PhysicsTypes, ConstraintsCombineInScenesAndTheDump) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "A", "components": [
            {"type": "RigidBody", "constraints": "FreezePositionY | FreezeRotation"}]},
        {"name": "B", "components": [{"type": "RigidBody", "constraints": 6}]}]})"));
    auto& r = TypeRegistry::instance();
    using C = RigidBodyConstraints;
    auto* a = run.component<RigidBody>("A");
    EXPECT_EQ(a->constraints, C::FreezePositionY | C::FreezeRotation);
    // The scene named FreezePositionY first, yet the dump puts FreezeRotation first: the order
    // follows the width of the members, not the text that was loaded.
    EXPECT_EQ(r.dumpFields(*a)["constraints"], "FreezeRotation | FreezePositionY");
    auto* b = run.component<RigidBody>("B");
    // The plain number 6 is accepted as a combined mask and equals these two flags together; the
    // dump then writes names, not the number.
    EXPECT_EQ(b->constraints, C::FreezePositionX | C::FreezePositionY);
    EXPECT_EQ(r.dumpFields(*b)["constraints"], "FreezePositionX | FreezePositionY");

    // Each entry is raw JSON text pasted into the scene: the first two carry their own quotes and
    // load as strings, while 1024 stays a number. They cover an unknown name, a separator with
    // nothing after it, and a refused number.
    for (const char* bad : {R"("FreezeRotation | Sideways")", R"("FreezeRotation |")", "1024"}) {
        auto loaded = run.loadScene(std::string(R"({"objects": [{"name": "C", "components": [
            {"type": "RigidBody", "constraints": )") +
                                        bad + "}]}]}",
                                    "Bad");
        // This must stop the test, since error() is read next and only a failed load has one.
        ASSERT_FALSE(loaded) << bad;
        EXPECT_NE(loaded.error().find("/constraints"), std::string::npos) << loaded.error();
    }
}

TEST(PhysicsTypes, SceneFieldsOperationsAndState) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "Truck",
        "components": [
            {"type": "RigidBody", "mass": 1200, "constraints": "FreezeRotation", "useGravity": false},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 3, "direction": 2},
            {"type": "ParticleSystem", "playOnAwake": false}]}]})"));
    auto& r = TypeRegistry::instance();
    SceneObject& truck = *run.find("Truck");
    // A look-up by the base name finds the shape.
    Component* collider = r.findComponent(truck, "Collider");
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->typeName(), "CapsuleCollider");
    auto* body = truck.getComponent<RigidBody>();
    EXPECT_EQ(body->mass, 1200);
    EXPECT_EQ(body->constraints, RigidBodyConstraints::FreezeRotation);

    // Called by its registered name with a boxed argument, the way data reaches it rather than
    // C++. With playOnAwake off nothing else emits, so the count is exactly 3.
    ASSERT_TRUE(r.call(truck, "ParticleSystem", "Emit", EventArg(3)));
    EXPECT_EQ(truck.getComponent<ParticleSystem>()->particleCount(), 3);

    body->setVelocity({1, 0, 0});
    // One physics step runs between setting the velocity and dumping it, so the dump shows
    // simulated state.
    run.frames(1);
    const nlohmann::json state = r.dumpState(*body);
    EXPECT_FLOAT_EQ(state["velocity"][0].get<float>(), 1.0f);
    EXPECT_EQ(state["sleeping"], false);
    EXPECT_TRUE(state.contains("angularVelocity"));
    EXPECT_EQ(r.dumpState(*truck.getComponent<ParticleSystem>())["particleCount"], 3);
    EXPECT_FALSE(run.loadScene(R"({"objects": [{"name": "X",
        "components": [{"type": "RigidBody", "constraints": "FreezeSideways"}]}]})"));
}

}  // namespace
}  // namespace sc::testing
