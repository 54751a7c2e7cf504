// What a frame draws, gathered from the scene without GL: batches, what is left out, the view,
// the light, lines, particles and debris.
#include "frontend/renderer_frame.h"

#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "frontend/renderer_textures.h"
#include "platform/fracture/explode.h"
#include "platform/looks/material.h"
#include "platform/looks/mesh_renderer.h"
#include "platform/physics/particle_system.h"
#include "platform/scene/scene_object.h"
#include "scene_fixture.h"

namespace {

using nlohmann::json;
using sc::frontend::FrameScene;

// Checks what a frame builder gathers from a scene before GL is involved: which renderers it
// keeps, how they fall into batches, and which view, lights, lines and particles come with them.
// Scene objects are put together as JSON, loaded by the fixture into a test run and stepped once,
// then gathered into one frame record that the tests read back. That record is shared and refilled
// by each build, so runtime changes such as a dissolve amount must come before the build that
// should show them. The last test needs no scene and checks only how material names map to texture
// slots.
json renderer(const std::string& name, const std::string& mesh, json transform = json::object(),
              json extra = json::object()) {
    json r = {{"type", "MeshRenderer"}, {"mesh", mesh}};
    // Merged last, so a key in extra replaces one set above. A null extra is skipped because
    // update() accepts only an object.
    if (!extra.is_null()) r.update(extra);
    // An argument written as {} reaches a json parameter as null, not as an empty object, so it is
    // turned into one here. Several calls below pass {} to skip the transform and still give extra
    // keys.
    if (transform.is_null()) transform = json::object();
    return {{"name", name}, {"transform", transform}, {"components", json::array({r})}};
}

class FrameBuild : public ::testing::Test {
protected:
    ::testing::AssertionResult load(json objects) {
        // A braced list of one object is that object under clang: a list either way.
        if (!objects.is_array()) objects = json::array({std::move(objects)});
        // The list goes through text, so the scene takes the same path as a scene file's contents.
        // A load error becomes the assertion's message, and no frame is run in that case.
        auto r = run_.loadScene(json{{"objects", objects}}.dump());
        if (!r) return ::testing::AssertionFailure() << r.error();
        run_.frames(1);
        return ::testing::AssertionSuccess();
    }
    // Returns a reference to frame_, not a copy: a second build() changes what an earlier
    // reference shows. Tests may also read frame_ directly once build() has run.
    const FrameScene& build() {
        builder_.build(run_.engine(), 1280, 720, frame_);
        return frame_;
    }
    // Adds up the instance counts of the batches with this mesh, whatever their texture, blending
    // or mirroring. It reads the last frame built, so call build() first; a mesh that was left out
    // gives 0.
    int instancesOfMesh(sc::PrimitiveMesh mesh) const {
        int n = 0;
        for (const auto& b : frame_.batches)
            if (b.key.mesh == mesh) n += static_cast<int>(b.count);
        return n;
    }

    sc::testing::TestRun run_;
    // Members are initialised in the order they are declared, and builder_ is constructed from
    // textures_, so textures_ has to stay above it.
    sc::frontend::TextureCatalog textures_;
    sc::frontend::FrameBuilder builder_{textures_};
    FrameScene frame_;
};

TEST_F(FrameBuild, RenderersSharingALookDrawAsOneBatchWhateverTheirOrder) {
    json objects = json::array();
    const char* meshes[] = {"Cube", "Sphere", "Cube", "Cylinder"};
    // Neighbours in the file differ in mesh, so batching by file order alone would give hundreds
    // of batches. Cubes fall on even i, 200 in all; the 50 with i divisible by 8 get the Road
    // material and the other 150 stay plain. The spheres and cylinders are 100 each.
    for (int i = 0; i < 400; ++i)
        objects.push_back(renderer("R" + std::to_string(i), meshes[i % 4],
                                   {{"position", {i % 20, 0, i / 20}}},
                                   i % 8 == 0 ? json{{"materialName", "Road"}} : json::object()));
    ASSERT_TRUE(load(objects));
    const FrameScene& f = build();
    // The ground adds an instance but is not counted as a renderer, hence 400 here and 401 below.
    EXPECT_EQ(f.renderers, 400);
    ASSERT_EQ(f.instances.size(), 401u);  // and the ground
    // Cube, Cube+road, Sphere, Cylinder, the ground: five keys, one batch each.
    EXPECT_EQ(f.batches.size(), 5u);
    // Mesh and texture are enough to tell the batches apart in this scene, as nothing in it is
    // see-through or mirrored. A second insert of the same pair fails, which catches a look split
    // over two batches.
    std::set<std::pair<int, int>> keys;
    std::uint32_t next = 0;
    for (const auto& b : f.batches) {
        // Each batch must start where the one before ended, so there is no gap or overlap. The
        // check after the loop makes sure the last batch ends at the last instance.
        EXPECT_EQ(b.first, next) << "batches cover the instances in order";
        next += b.count;
        EXPECT_TRUE(keys.insert({static_cast<int>(b.key.mesh), b.key.texture}).second);
    }
    EXPECT_EQ(next, f.instances.size());
    // Both cube batches count here, 150 plain and 50 with the road look. The exact 200 also shows
    // that the ground does not use the cube mesh.
    EXPECT_EQ(instancesOfMesh(sc::PrimitiveMesh::Cube), 200);
}

TEST_F(FrameBuild, HiddenRenderersAreLeftOutAndMaterialValuesReachTheInstance) {
    ASSERT_TRUE(
        load({renderer("Shown", "Cube"), renderer("Off", "Sphere", {}, {{"enabled", false}}),
              json{{"name", "Inactive"},
                   {"active", false},
                   {"components", {{{"type", "MeshRenderer"}, {"mesh", "Capsule"}}}}},
              renderer("Gone", "Cylinder"), renderer("Half", "Cone", {}, {{"color", "#FF000080"}}),
              renderer("Clear", "Wedge", {}, {{"color", "#00FF0000"}})}));
    auto* gone = run_.component<sc::MeshRenderer>("Gone");
    // Fully dissolved, so nothing of it is left to draw. The 0.25 on Shown is only partly
    // dissolved and must stay in the frame.
    gone->setFloat("_DissolveAmount", 1);
    auto* shown = run_.component<sc::MeshRenderer>("Shown");
    shown->setFloat("_DissolveAmount", 0.25f);
    shown->setTextureOffset("_MainTex", {0.5f, -2});
    const FrameScene& f = build();
    // The other four drop out for different reasons: a disabled component, an inactive object, a
    // full dissolve and a colour with zero alpha.
    EXPECT_EQ(f.renderers, 2);  // Shown and Half
    EXPECT_EQ(instancesOfMesh(sc::PrimitiveMesh::Sphere), 0);
    EXPECT_EQ(instancesOfMesh(sc::PrimitiveMesh::Capsule), 0);
    EXPECT_EQ(instancesOfMesh(sc::PrimitiveMesh::Cylinder), 0);
    EXPECT_EQ(instancesOfMesh(sc::PrimitiveMesh::Wedge), 0);
    for (const auto& b : f.batches) {
        // The first instance of the batch is enough, since the scene has a single cube and a
        // single cone.
        const auto& inst = f.instances[b.first];
        if (b.key.mesh == sc::PrimitiveMesh::Cube) {
            EXPECT_FALSE(b.key.blended);
            // The instance carries the dissolve amount in params[0] and the texture offset in
            // params[1] and params[2].
            EXPECT_FLOAT_EQ(inst.params[0], 0.25f);
            EXPECT_FLOAT_EQ(inst.params[1], 0.5f);
            EXPECT_FLOAT_EQ(inst.params[2], -2);
        }
        if (b.key.mesh == sc::PrimitiveMesh::Cone) {
            EXPECT_TRUE(b.key.blended);
            // Alpha 0x80 is 128/255, about 0.502, so the tolerance has to allow for the step from
            // 0.5.
            EXPECT_NEAR(inst.color[3], 0.5f, 0.01f);
        }
    }
}

TEST_F(FrameBuild, BlendedInstancesComeFarToNearAfterTheOpaqueOnes) {
    // The fallback view looks towards +z from behind the origin.
    json objects = json::array();
    // The depths are out of order on purpose; the frame must give them back as 40, 20, 5, -3.
    for (float z : {5.0f, 40.0f, -3.0f, 20.0f})
        objects.push_back(renderer("Glass " + std::to_string(z), "Cube", {{"position", {0, 0, z}}},
                                   {{"color", "#FFFFFF80"}}));
    objects.push_back(renderer("Solid", "Cube", {{"position", {0, 0, 100}}}));
    ASSERT_TRUE(load(objects));
    const FrameScene& f = build();
    // The expected order holds only for a view along +z, so a camera taken from the scene would
    // make the checks below meaningless.
    ASSERT_FALSE(f.view.fromScene);
    bool blendedSeen = false;
    // Larger than any z in the scene, so the first blended instance passes. The value is kept from
    // one batch to the next, because the order must hold over all blended instances and not just
    // inside a batch.
    float lastZ = 1e9f;
    for (const auto& b : f.batches) {
        if (!b.key.blended) {
            EXPECT_FALSE(blendedSeen) << "an opaque batch after a blended one";
            continue;
        }
        blendedSeen = true;
        for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
            // Element 14 of the column-major matrix is the z of its translation, here the object's
            // world z.
            const float z = f.instances[i].model[14];
            EXPECT_LT(z, lastZ);
            lastZ = z;
        }
    }
    EXPECT_TRUE(blendedSeen);
    // The nearest glass comes last; it is still ahead of the eye, which stands at z = -14.
    EXPECT_FLOAT_EQ(lastZ, -3);
}

TEST_F(FrameBuild, WhatCanNeitherBeSeenNorCastAShadowIntoViewIsLeftOut) {
    // The fallback view looks towards +z from (0, 8, -14); the shadow box spans 40 m around a
    // point ahead of it.
    ASSERT_TRUE(load({renderer("Ahead", "Cube", {{"position", {0, 0, 10}}}),
                      renderer("Far behind", "Cube", {{"position", {0, 0, -300}}}),
                      renderer("Behind, in the shadow box", "Cube", {{"position", {0, 0, -20}}}),
                      renderer("Behind, casting nothing", "Cube", {{"position", {0, 0, -20}}},
                               {{"castShadows", false}}),
                      renderer("Huge and behind", "Cube",
                               {{"position", {0, 0, -300}}, {"scale", {700, 1, 700}}})}));
    const FrameScene& f = build();
    // The cube 300 m back is outside both the view and the shadow box. The huge one has the same
    // centre, but a unit cube scaled by 700 reaches 350 m each way, up to z = 50, so culling has
    // to go by extent and not by centre. The two at z = -20 differ only in castShadows, and that
    // alone decides which is kept.
    EXPECT_EQ(f.renderers, 3) << "ahead, the shadow caster behind, and the huge one";
}

TEST_F(FrameBuild, MirroringScaleFlipsTheWindingOfItsOwnBatch) {
    ASSERT_TRUE(
        load({renderer("Plain", "Cube"), renderer("Mirrored", "Cube", {{"scale", {-1, 1, 1}}})}));
    const FrameScene& f = build();
    int mirrored = 0, plain = 0;
    // A negative scale on one axis reverses the triangles' winding, and the front face is set for
    // a whole draw call, so mirrored and plain cubes cannot share a batch. The conditional picks
    // which counter gets the batch's instances.
    for (const auto& b : f.batches)
        if (b.key.mesh == sc::PrimitiveMesh::Cube) (b.key.mirrored ? mirrored : plain) += b.count;
    EXPECT_EQ(mirrored, 1);
    EXPECT_EQ(plain, 1);
}

TEST_F(FrameBuild, TheSceneCameraAndLightAreUsedAndDefaultsStandInForThem) {
    ASSERT_TRUE(load({renderer("Box", "Cube")}));
    EXPECT_FALSE(build().view.fromScene);
    // Reads the frame that the build() on the line above has just filled.
    EXPECT_FALSE(frame_.light.fromScene);
    EXPECT_LT(frame_.light.direction.y, 0) << "the default sun shines downwards";

    ASSERT_TRUE(
        load({{{"name", "Cam"},
               {"transform", {{"position", {0, 2, -10}}}},
               {"components", {{{"type", "Camera"}, {"clearColor", "#102030"}}}}},
              {{"name", "Sun"},
               {"transform", {{"rotation", {90, 0, 0}}}},
               {"components", {{{"type", "Light"}, {"intensity", 0.5}, {"shadows", false}}}}},
              renderer("Box", "Cube")}));
    const FrameScene& f = build();
    EXPECT_TRUE(f.view.fromScene);
    EXPECT_TRUE(sc::approximately(f.view.eye, {0, 2, -10}));
    // Blue is the last pair of #102030, 0x30, or 48/255, about 0.188.
    EXPECT_NEAR(f.view.clearColor.b, 0x30 / 255.0f, 1e-3f);
    // The box at the origin is straight ahead: the middle of the screen.
    const sc::Vector3 ndc = (f.view.projection * f.view.view).transformPoint({0, 2, 0});
    // The camera has no rotation and looks along +z from height 2, so a point at that same height
    // and x = 0 lies on its axis and projects to the centre.
    EXPECT_NEAR(ndc.x, 0, 1e-4f);
    EXPECT_NEAR(ndc.y, 0, 1e-4f);
    EXPECT_TRUE(f.light.fromScene);
    EXPECT_FALSE(f.light.shadows);
    // A light shines along its object's forward axis: 90 degrees about x turns +z to straight
    // down.
    EXPECT_TRUE(sc::approximately(f.light.direction, {0, -1, 0}, 1e-4f));
}

TEST_F(FrameBuild, TheEnabledPointLightsNearestTheEyeLightTheFrame) {
    json objects = {{{"name", "Cam"},
                     {"transform", {{"position", {0, 2, 0}}}},
                     {"components", {{{"type", "Camera"}}}}},
                    {{"name", "Off"},
                     {"active", false},
                     {"components", {{{"type", "Light"}, {"lightType", "Point"}}}}},
                    renderer("Box", "Cube")};
    // Ten lamps along a tunnel, 5 m apart, the farthest first in the file.
    for (int i = 9; i >= 0; --i)
        objects.push_back({{"name", "Lamp " + std::to_string(i)},
                           {"transform", {{"position", {0, 3, 5 * i}}}},
                           {"components",
                            {{{"type", "Light"},
                              {"lightType", "Point"},
                              {"color", "#FF8000"},
                              {"intensity", 2},
                              {"range", 6}}}}});
    ASSERT_TRUE(load(objects));
    const FrameScene& f = build();
    // More lamps are lit than the frame can hold, so the list must be full and the farthest ones
    // dropped.
    ASSERT_EQ(f.pointLights.size(), static_cast<std::size_t>(FrameScene::kMaxPointLights));
    EXPECT_TRUE(sc::approximately(f.pointLights[0].position, {0, 3, 0}));
    // Lamp i stands at z = 5i, so entry 7 is the one at 35. The inactive light has no transform
    // and sits at the origin, 2 m from the eye; if it were counted, it would take entry 1 and push
    // lamp 6, at z = 30, into this place.
    EXPECT_TRUE(sc::approximately(f.pointLights[7].position, {0, 3, 35}));
    EXPECT_NEAR(f.pointLights[0].color.x, 2, 1e-4f);
    // Colour is already multiplied by intensity and may exceed 1: green 0x80 gives 2 * 128/255,
    // about 1.004.
    EXPECT_NEAR(f.pointLights[0].color.y, 2 * 0x80 / 255.0f, 1e-3f);
    EXPECT_EQ(f.pointLights[0].range, 6);
}

TEST_F(FrameBuild, LinesParticlesAndDebrisAreDrawn) {
    ASSERT_TRUE(
        load({{{"name", "Rope"},
               {"components",
                {{{"type", "LineRenderer"},
                  {"positions", {{0, 1, 0}, {4, 1, 0}, {4, 1, 4}}},
                  {"width", 0.2}}}}},
              {{"name", "Dust"},
               {"components",
                {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"collide", false}}}}},
              renderer("Shed", "Cube", {{"position", {0, 1, 10}}})}));
    // With playOnAwake off, these five are the only particles, and no frame runs between here and
    // the build.
    run_.component<sc::ParticleSystem>("Dust")->emit(5);
    const FrameScene& f = build();
    EXPECT_EQ(f.lines.size(), 12u);  // two segments, two triangles each
    // Five particles, each a quad of two triangles: 5 * 6 vertices.
    EXPECT_EQ(f.particles.size(), 30u);
    for (const auto& v : f.lines)
        EXPECT_NEAR(v.position.y, 1, 0.11f);

    sc::FractureSettings settings;
    settings.pieceCount = 6;
    EXPECT_EQ(sc::explode(*run_.find("Shed"), settings).size(), 6u);
    run_.frames(1);
    // Six and no more: the rope and the dust go into their own vertex lists and do not count as
    // renderers.
    EXPECT_EQ(build().renderers, 6) << "the shed gone, its pieces drawn";
}

TEST(TextureCatalog, MaterialNamesPickTheirLook) {
    sc::frontend::TextureCatalog catalog;
    // Either name can decide the look: the second row is a track through its texture alone. A
    // texture name that matches nothing falls back to None and still gets a valid slot.
    struct Case {
        const char* material;
        const char* texture;
        sc::frontend::TextureKind kind;
    } cases[] = {
        {"ExcavatorTrack", "", sc::frontend::TextureKind::Track},
        {"Plain", "TyreTread", sc::frontend::TextureKind::Track},
        {"RoadPatch", "", sc::frontend::TextureKind::Road},
        {"Default", "", sc::frontend::TextureKind::None},
        {"Painted", "NoSuchImage", sc::frontend::TextureKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        sc::Material m(c.material);
        m.setTexture(c.texture);
        const int slot = catalog.slotFor(m);
        EXPECT_EQ(catalog.sources()[static_cast<std::size_t>(slot)].kind, c.kind);
        // Asking again must not add a new entry, or equal looks would get different batch keys.
        EXPECT_EQ(catalog.slotFor(m), slot) << "the same look keeps its slot";
    }
}

}  // namespace
