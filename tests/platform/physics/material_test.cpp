// Physical materials: the combine rules, the shared material file, and a collider's surface as
// a scene gives it (its own, or a shared one by name).
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "physics_test_scene.h"
#include "platform/physics/physics_material.h"

namespace sc::testing {
namespace {

using C = PhysicsMaterialCombine;

struct CombineCase {
    C a, b;
    float expected;  // of 0.2 (rule a) and 0.8 (rule b)
};

// The later rule of Average < Minimum < Multiply < Maximum wins, whichever side has it.
TEST(Materials, TheStrongerCombineRuleOfThePairDecides) {
    const CombineCase cases[] = {
        {C::Average, C::Average, 0.5f},  {C::Average, C::Minimum, 0.2f},
        {C::Maximum, C::Minimum, 0.8f},  {C::Multiply, C::Average, 0.16f},
        {C::Multiply, C::Maximum, 0.8f}, {C::Minimum, C::Minimum, 0.2f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(combineMaterialValues(0.2f, c.a, 0.8f, c.b), c.expected, 1e-6f);
        EXPECT_NEAR(combineMaterialValues(0.8f, c.b, 0.2f, c.a), c.expected, 1e-6f);
    }
}

TEST(Materials, TheSharedFileReadsAllOrNothing) {
    PhysicsMaterialLibrary lib;
    ASSERT_TRUE(lib.load(R"({"materials": [
        {"name": "Rubber", "staticFriction": 0.9, "dynamicFriction": 0.8, "bounciness": 0.6,
         "bounceCombine": "Maximum"},
        {"name": "Ice", "staticFriction": 0.05, "dynamicFriction": 0.02, "frictionCombine": "Minimum"}]})",
                         "materials"));
    ASSERT_NE(lib.find("Rubber"), nullptr);
    EXPECT_FLOAT_EQ(lib.find("Rubber")->bounciness, 0.6f);
    EXPECT_EQ(lib.find("Rubber")->bounceCombine, C::Maximum);
    EXPECT_EQ(lib.find("Rubber")->frictionCombine, C::Average);  // left out: the default's
    EXPECT_EQ(lib.find("Ice")->frictionCombine, C::Minimum);
    EXPECT_EQ(lib.find("Mud"), nullptr);

    struct Bad {
        const char* json;
        const char* says;
    };
    const Bad bad[] = {
        {"[1, 2]", "expected {\"materials\""},
        {"{\"materials\": [{\"name\": \"Mud\", \"grip\": 1}]}", "/materials/0/grip: unknown key"},
        {"{\"materials\": [{\"name\": \"Mud\", \"bounciness\": 1.5}]}", "/materials/0/bounciness"},
        {"{\"materials\": [{\"name\": \"Mud\", \"staticFriction\": -1}]}", "staticFriction"},
        {"{\"materials\": [{\"name\": \"Mud\", \"bounceCombine\": \"Sum\"}]}", "bounceCombine"},
        {"{\"materials\": [{\"name\": \"Mud\"}, {\"name\": \"Mud\"}]}", "named twice"},
        {"{\"materials\": [{\"staticFriction\": 1}]}", "/materials/0/name"},
        {"{\"materials\": [", "not valid JSON"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.json);
        auto result = lib.load(b.json, "materials");
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().find(b.says), std::string::npos) << result.error();
    }
    // A good entry before a bad one is not added either.
    auto partial = lib.load(R"({"materials": [{"name": "Mud"}, {"name": "Tar", "grip": 1}]})", "m");
    EXPECT_FALSE(partial);
    EXPECT_EQ(lib.find("Mud"), nullptr);
    EXPECT_EQ(lib.size(), 2u);
}

// A collider's surface reaches the contact: a shared material named in the scene wins over the
// collider's own values; a name nobody defined logs an error and the own values hold.
TEST(Materials, ACollidersOwnOrSharedMaterialMeetsItsContacts) {
    PhysicsRun run;
    run.addFile("physics_materials.json",
                R"({"materials": [{"name": "Glue", "staticFriction": 3, "dynamicFriction": 3}]})");
    run.relaunch();  // the app reads the file as it starts
    ASSERT_NE(run.world().materials().find("Glue"), nullptr);
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Ground", "components": [{"type": "GroundCollider", "size": [20, 20],
            "material": {"staticFriction": 1, "dynamicFriction": 1}}]},
        {"name": "Glued", "transform": {"position": [-3, 0.5, 0]},
         "components": [{"type": "RigidBody"},
                        {"type": "BoxCollider", "sharedMaterial": "Glue",
                         "material": {"staticFriction": 0, "dynamicFriction": 0}}]},
        {"name": "Own", "transform": {"position": [0, 0.5, 0]},
         "components": [{"type": "RigidBody"},
                        {"type": "BoxCollider", "material": {"staticFriction": 0.2,
                                                             "dynamicFriction": 0.2}}]},
        {"name": "Missing", "transform": {"position": [3, 0.5, 0]},
         "components": [{"type": "RigidBody"},
                        {"type": "BoxCollider", "sharedMaterial": "Velcro",
                         "material": {"staticFriction": 0.4, "dynamicFriction": 0.4}}]}]})"));
    run.frames(3);
    EXPECT_TRUE(run.log().contains(LogLevel::Error, "no physics material \"Velcro\""));
    // Each box's contact with the ground combines its surface with the ground's (average).
    auto friction = [&](const char* name) {
        const btRigidBody* body = run.component<RigidBody>(name)->bullet();
        btDispatcher* d = run.world().bullet().getDispatcher();
        for (int m = 0; m < d->getNumManifolds(); ++m) {
            const btPersistentManifold* mf = d->getManifoldByIndexInternal(m);
            if ((mf->getBody0() == body || mf->getBody1() == body) && mf->getNumContacts() > 0)
                return mf->getContactPoint(0).m_combinedFriction;
        }
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(friction("Glued"), 2.0f);
    EXPECT_FLOAT_EQ(friction("Own"), 0.6f);
    EXPECT_FLOAT_EQ(friction("Missing"), 0.7f);
}

}  // namespace
}  // namespace sc::testing
