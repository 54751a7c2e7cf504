/*
 * Checks how renderers share a named material and when one gets a copy of its own. Two crates load
 * with the same material name, and the tests write through one, then look at the other and at the
 * library. A renderer reads the shared material until the first write through it, which gives it
 * its own copy; setSharedMaterial puts it back on the shared one.
 */
#include "platform/looks/mesh_renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "looks_test_types.h"
#include "platform/looks/material_library.h"
#include "platform/scene/engine.h"
#include "scene_fixture.h"

namespace sc {
namespace {

constexpr const char* kTwoCrates = R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "materialName": "Steel"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "materialName": "Steel"}]}]})";

class MeshRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::registerLooksTypesOnce();
        // Steel is defined before the scene loads, so the crates that name it come up with these
        // values.
        Material steel("Steel");
        steel.setFloat("_DissolveAmount", 0.25f);
        steel.setColor(Color::red());
        library().define(steel);
        ASSERT_TRUE(run_.loadScene(kTwoCrates));
        a_ = run_.component<MeshRenderer>("A");
        b_ = run_.component<MeshRenderer>("B");
    }
    MaterialLibrary& library() { return run_.engine().module<MaterialLibrary>(); }

    testing::TestRun run_;
    MeshRenderer* a_ = nullptr;
    MeshRenderer* b_ = nullptr;
};

TEST_F(MeshRendererTest, SameNameIsTheSameSharedMaterial) {
    // Addresses are compared, not contents: two equal copies would not pass.
    EXPECT_EQ(&a_->sharedMaterial(), &b_->sharedMaterial());
    EXPECT_EQ(&a_->sharedMaterial(), library().shared("Steel").get());
    // An empty name stands for the default material.
    EXPECT_EQ(library().shared("").get(), library().shared(MaterialLibrary::kDefaultName).get());
    // A change to the shared material shows on every renderer still using it.
    library().shared("Steel")->setFloat("_Glow", 2);
    EXPECT_FLOAT_EQ(b_->getFloat("_Glow"), 2);
}

TEST_F(MeshRendererTest, FirstWriteMakesAnOwnCopyAndLeavesTheOtherAlone) {
    struct Case {
        const char* what;
        std::function<void(MeshRenderer&)> write;
    };
    // These are four routes to a first write. The last one hands out a reference, so material()
    // has to make the copy itself, before the caller changes anything through it.
    const Case cases[] = {
        {"setFloat", [](MeshRenderer& r) { r.setFloat("_DissolveAmount", 0.9f); }},
        {"setTextureOffset",
         [](MeshRenderer& r) {
             r.setTextureOffset("_MainTex", {0.5f, 0});
         }},
        {"setColor", [](MeshRenderer& r) { r.setColor(Color::green()); }},
        {"material()", [](MeshRenderer& r) { r.material().setTexture("rust"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the shared material for each case. Otherwise the copy made by the case before
        // would satisfy hasOwnMaterial without this write doing anything.
        a_->setSharedMaterial("Steel");
        c.write(*a_);
        EXPECT_TRUE(a_->hasOwnMaterial());
        EXPECT_FALSE(b_->hasOwnMaterial());
        EXPECT_NE(&a_->sharedMaterial(), &b_->sharedMaterial());
        // Each property that some case writes is checked in each round, so a write that leaked
        // into the shared material shows up whichever case caused it.
        const Material& steel = *library().shared("Steel");
        EXPECT_EQ(&b_->sharedMaterial(), &steel);
        EXPECT_FLOAT_EQ(steel.getFloat("_DissolveAmount"), 0.25f);
        EXPECT_EQ(steel.getTextureOffset("_MainTex"), Vector2());
        EXPECT_EQ(steel.color(), Color::red());
        EXPECT_EQ(steel.texture(), "");
    }
    // The copy started from the shared look and keeps its own writes.
    a_->setSharedMaterial("Steel");
    // Writing an unrelated float makes the copy, so the values read next can only have been
    // carried over from Steel.
    a_->setFloat("_Other", 1);
    EXPECT_FLOAT_EQ(a_->getFloat("_DissolveAmount"), 0.25f);
    EXPECT_EQ(a_->getColor(), Color::red());
    // A later change to the shared material passes the copy by: A keeps 0.25 while B follows to
    // 0.5.
    library().shared("Steel")->setFloat("_DissolveAmount", 0.5f);
    EXPECT_FLOAT_EQ(a_->getFloat("_DissolveAmount"), 0.25f);
    EXPECT_FLOAT_EQ(b_->getFloat("_DissolveAmount"), 0.5f);
}

TEST_F(MeshRendererTest, DisplayColorIsTheTintTimesTheMaterialColor) {
    a_->color = Color{0.5f, 1, 1, 1};
    // Channel by channel, the tint (0.5, 1, 1, 1) times red (1, 0, 0, 1) gives (0.5, 0, 0, 1).
    EXPECT_EQ(a_->displayColor(), (Color{0.5f, 0, 0, 1}));
    // setColor writes the material's color and leaves the tint field alone, so white brings out
    // the bare tint.
    a_->setColor(Color::white());
    EXPECT_EQ(a_->displayColor(), (Color{0.5f, 1, 1, 1}));
    EXPECT_EQ(b_->displayColor(), Color::red());
}

}  // namespace
}  // namespace sc
