/*
 * Draws a built frame with OpenGL in fixed passes: shadow map, sky, opaque meshes, lines, blended
 * meshes and particles. init() compiles the shaders and makes the shared buffers and textures, and
 * needs a current GL context; until it has got that far, submit() draws nothing. build() fills
 * frame_ on the CPU, then submit() uploads all its instances into one buffer, and drawBatches()
 * draws ranges of that buffer with one mesh and one texture each. The passes lean on GL state and
 * uniforms left by earlier ones, so their order matters.
 */
#include "frontend/renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "frontend/mesh_builder.h"
#include "frontend/renderer_shaders.h"
#include "platform/scene/engine.h"

namespace sc::frontend {

namespace {

constexpr GLuint kInstanceFirstAttribute = 3;  // 3-6 model, 7 colour, 8 params
constexpr int kNoiseSize = 128;
constexpr int kProceduralSize = 256;

Vector3 rgb(Color c, float scale = 1) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

void setVec3(GLint loc, Vector3 v) {
    // A uniform the linked program does not use has location -1 and is skipped.
    if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}

GLuint uploadTexture(const Pixels& p, bool singleChannel) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are tightly packed. The default alignment of 4 would misread single-channel rows whose
    // width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (singleChannel) {
        // Keeps the first of every four bytes, so only the red channel of the RGBA pixels reaches
        // the texture.
        std::vector<std::uint8_t> red(p.rgba.size() / 4);
        for (std::size_t i = 0; i < red.size(); ++i)
            red[i] = p.rgba[i * 4];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, p.width, p.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     red.data());
        // No mipmaps are made on this path, and GL's default minifying filter needs them; without
        // this line the texture would be incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     p.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

}  // namespace

Renderer::Renderer(const Application* app) : textures_(app), builder_(textures_) {}

Renderer::~Renderer() {
    // init() builds the shaders before it creates any of these objects, so a shader failure leaves
    // nothing here to delete.
    if (!ready_) return;
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &colorVao_);
    glDeleteBuffers(1, &colorBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteTextures(1, &noise_);
    // Several slots can share white_, which is deleted once, after the loop.
    for (GLuint t : slotTextures_)
        if (t && t != white_) glDeleteTextures(1, &t);
    glDeleteTextures(1, &white_);
}

Result<void> Renderer::init() {
    if (auto r = scene_.build("scene shader", shaders::kSceneVertex, shaders::kSceneFragment); !r)
        return r;
    if (auto r = shadow_.build("shadow shader", shaders::kShadowVertex, shaders::kShadowFragment);
        !r)
        return r;
    if (auto r = sky_.build("sky shader", shaders::kSkyVertex, shaders::kSkyFragment); !r) return r;
    if (auto r = color_.build("line shader", shaders::kColorVertex, shaders::kColorFragment); !r)
        return r;

    glGenBuffers(1, &instanceBuffer_);
    for (PrimitiveMesh kind : kAllPrimitives) {
        const MeshData data = buildPrimitive(kind);
        // meshes_ is indexed by the enum's value, both here and in drawBatches().
        GpuMesh& m = meshes_[static_cast<std::size_t>(kind)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glBindVertexArray(m.vao);
        // glVertexAttribPointer records the buffer bound at the moment of the call, so the mesh's
        // own vertices must be bound before attributes 0 to 2 are described.
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // The index buffer binding is stored in the vertex array, so it is made while m.vao is
        // bound and needs no rebinding when drawing.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Attributes 3 to 8 advance once per instance instead of once per vertex. Their pointers
        // are left to bindInstances(), since the offset differs from batch to batch.
        for (GLuint a = kInstanceFirstAttribute; a < kInstanceFirstAttribute + 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
    }

    glGenVertexArrays(1, &colorVao_);
    glGenBuffers(1, &colorBuffer_);
    glBindVertexArray(colorVao_);
    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
    // The core profile refuses to draw without a bound vertex array, even when no attribute is
    // read; the sky pass uses this one.
    glGenVertexArrays(1, &emptyVao_);

    // The shadow map: a depth texture compared in the sampler (hardware 2x2 filtering).
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The framebuffer has depth only. On desktop GL 3.3, leaving a colour buffer selected for
    // drawing or reading would make it incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // Asked while the framebuffer is still bound, but reported only after the remaining objects
    // exist.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);

    // One white pixel stands for "no texture". drawBatches() recognises it by its id and turns the
    // texture mix off.
    Pixels white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = uploadTexture(white, false);
    noise_ = uploadTexture(noisePixels(kNoiseSize, 17), true);
    // Set ahead of the two checks below, so the destructor still frees everything when one of them
    // returns an error.
    ready_ = true;
    if (status != GL_FRAMEBUFFER_COMPLETE) return Error{"the shadow-map framebuffer is incomplete"};
    if (std::string e = takeGlErrors(); !e.empty())
        return Error{"OpenGL error while making the renderer's buffers: " + e};
    return {};
}

// slotTextures_ runs parallel to the texture sources: slot i holds the texture of source i. Only
// the tail is uploaded, so with 3 slots filled and 5 sources, slots 3 and 4 are made. This relies
// on sources being appended and never reordered; a source altered after its upload is not picked
// up.
void Renderer::uploadTextures() {
    const auto& sources = textures_.sources();
    while (slotTextures_.size() < sources.size()) {
        const TextureSource& s = sources[slotTextures_.size()];
        GLuint tex = white_;
        switch (s.kind) {
            case TextureKind::None:
                break;
            case TextureKind::Track:
                tex = uploadTexture(trackPixels(kProceduralSize), false);
                break;
            case TextureKind::Road:
                tex = uploadTexture(roadPixels(kProceduralSize), false);
                break;
            case TextureKind::Ground:
                tex = uploadTexture(groundPixels(kProceduralSize), false);
                break;
            case TextureKind::Image: {
                const Pixels p = loadImagePixels(s.image);
                // An image without pixels keeps white_ and is not tried again.
                if (p.width > 0) tex = uploadTexture(p, false);
                break;
            }
        }
        // Pushed for every kind, even when nothing was uploaded; otherwise the loop would not end
        // and later slots would no longer match their sources.
        slotTextures_.push_back(tex);
    }
}

// The two halves can also be called separately: submit() draws whatever frame_ holds from the last
// build(), and does not change it.
void Renderer::render(const Engine& engine, int width, int height) {
    build(engine, width, height);
    submit(width, height);
}

void Renderer::build(const Engine& engine, int width, int height) {
    builder_.build(engine, width, height, frame_);
}

// Points the instance attributes at the batch's first instance. GL 3.3 and ES 3.0 have no draw
// call with a base instance, so the start has to go into the pointers. The mesh's vertex array and
// instanceBuffer_ must already be bound.
void Renderer::bindInstances(std::uint32_t first) {
    const GLsizei stride = sizeof(InstanceData);
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
    // A 4 x 4 matrix takes four attributes of four floats, so column 2 starts 2 * 4 * 4 = 32 bytes
    // into the model.
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(kInstanceFirstAttribute + col, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, model) +
                                                      col * 4 * sizeof(float)));
    glVertexAttribPointer(kInstanceFirstAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(kInstanceFirstAttribute + 5, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, params)));
}

// Draws the batches of one kind in list order. The shadow or scene program must already be in use
// with its uniforms set; this method changes only the texture mix, texture unit 0, culling and
// winding.
void Renderer::drawBatches(bool shadowPass, bool blended) {
    const GLint textureMix = shadowPass ? -1 : scene_.uniform("uTextureMix");
    for (const DrawBatch& b : frame_.batches) {
        if (b.key.blended != blended) continue;
        if (shadowPass && !b.key.castShadows) continue;
        const GpuMesh& m = meshes_[static_cast<std::size_t>(b.key.mesh)];
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        bindInstances(b.first);
        // Clockwise is the front for ordinary objects. A mirroring transform reverses the winding
        // on screen, so without the switch those objects would lose their outer faces and show the
        // inner ones.
        glFrontFace(b.key.mirrored ? GL_CCW : GL_CW);
        // Planes and quads are one-sided shapes that must show from both sides.
        const bool open = b.key.mesh == PrimitiveMesh::Plane || b.key.mesh == PrimitiveMesh::Quad;
        if (open)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        if (!shadowPass) {
            const std::size_t slot = static_cast<std::size_t>(b.key.texture);
            // A slot outside the uploaded range falls back to white, which also switches the
            // texture mix off below.
            const GLuint tex = slot < slotTextures_.size() ? slotTextures_[slot] : white_;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1f(textureMix, tex == white_ ? 0.0f : 1.0f);
        }
        // The null pointer is an offset of 0 into the index buffer remembered by the vertex array;
        // the index type must match the 16-bit indices of MeshData.
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

void Renderer::setPointLights(const FrameScene& f) {
    // Lights beyond the limit are dropped in list order.
    const int count =
        static_cast<int>(std::min<std::size_t>(f.pointLights.size(), FrameScene::kMaxPointLights));
    // Zero-filled and uploaded at full length, so unused entries hold no values from an earlier
    // frame.
    float positions[3 * FrameScene::kMaxPointLights] = {};
    float colors[3 * FrameScene::kMaxPointLights] = {};
    float ranges[FrameScene::kMaxPointLights] = {};
    for (int i = 0; i < count; ++i) {
        const PointLightSetup& l = f.pointLights[static_cast<std::size_t>(i)];
        // Vectors are flattened to consecutive x, y, z values: light 2 starts at index 6. The
        // uniform calls below act on the current program, so scene_ must be in use.
        const float p[3] = {l.position.x, l.position.y, l.position.z};
        const float c[3] = {l.color.x, l.color.y, l.color.z};
        std::copy(p, p + 3, positions + 3 * i);
        std::copy(c, c + 3, colors + 3 * i);
        ranges[i] = l.range;
    }
    glUniform1i(scene_.uniform("uPointCount"), count);
    glUniform3fv(scene_.uniform("uPointPosition"), FrameScene::kMaxPointLights, positions);
    glUniform3fv(scene_.uniform("uPointColor"), FrameScene::kMaxPointLights, colors);
    glUniform1fv(scene_.uniform("uPointRange"), FrameScene::kMaxPointLights, ranges);
}

void Renderer::drawColored(const std::vector<ColorVertex>& tris, bool blended) {
    if (tris.empty()) return;
    glBindVertexArray(colorVao_);
    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(tris.size() * sizeof(ColorVertex));
    // Growing at least to double keeps reallocations rare as the vertex count creeps up: with room
    // for 1000 bytes, a need for 1200 allocates 2000. A smaller list reuses the storage.
    if (bytes > colorCapacity_) {
        colorCapacity_ = std::max<GLsizeiptr>(bytes, colorCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, colorCapacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, tris.data());
    // Set on each call that draws and not restored; submit() sets the mask again where a later
    // step depends on it.
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(tris.size()));
    ++drawCalls_;
    glBindVertexArray(0);
}

void Renderer::submit(int width, int height) {
    drawCalls_ = 0;
    if (!ready_) return;
    // Has to come before any mesh is drawn, as drawBatches() looks textures up in slotTextures_.
    uploadTextures();
    const FrameScene& f = frame_;
    GLint target = 0;
    // The caller chooses the target by binding it. It is remembered here because the shadow pass
    // binds its own framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    // Every instance of the frame in one upload; batches point into it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(f.instances.size() * sizeof(InstanceData));
    // Same doubling as in drawColored(). Reallocating drops the old contents, which is fine
    // because the whole frame is written next.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max<GLsizeiptr>(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, f.instances.data());

    const Vector3 toLight = (-f.light.direction).normalized();
    // At 0 the shadow draws are skipped and the scene shader receives a strength of 0.
    const float shadowStrength = f.light.shadows ? 0.85f : 0.0f;

    // 1. Shadow map.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // glClear leaves depth untouched while the depth mask is off, so the mask comes first. The map
    // is cleared even without shadows, so no old depths stay in it.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (shadowStrength > 0) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        // Pushes the stored depths slightly away from the light; otherwise lit surfaces would
        // shadow themselves in speckles through rounding.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        shadow_.use();
        glUniformMatrix4fv(shadow_.uniform("uShadowMatrix"), 1, GL_FALSE,
                           f.light.shadowViewProjection.m);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, noise_);
        glUniform1i(shadow_.uniform("uNoise"), 1);
        // Only unblended batches are drawn here, so blended meshes cast no shadow.
        drawBatches(true, false);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // 2. Sky over the whole target.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    // With the depth test off nothing is written to depth either, so the sky leaves the cleared
    // far value and every later mesh can cover it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glClearColor(f.view.clearColor.r, f.view.clearColor.g, f.view.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Mat4 viewProjection = f.view.projection * f.view.view;
    const Color zenith = f.view.clearColor;
    // Moves the clear colour 62% of the way to a warm pale tone: a red of 0.53 becomes 0.53 + 0.4
    // * 0.62, about 0.78. The fog uses the same colour, so distant meshes fade towards the
    // horizon.
    const Vector3 horizon = rgb(Color::lerp(zenith, {0.93f, 0.9f, 0.84f, 1}, 0.62f));
    const Vector3 sun = rgb(f.light.color, f.light.intensity);
    sky_.use();
    glUniformMatrix4fv(sky_.uniform("uInverseViewProjection"), 1, GL_FALSE,
                       viewProjection.inverse().m);
    setVec3(sky_.uniform("uEye"), f.view.eye);
    setVec3(sky_.uniform("uZenith"), rgb(zenith));
    setVec3(sky_.uniform("uHorizon"), horizon);
    setVec3(sky_.uniform("uToLight"), toLight);
    setVec3(sky_.uniform("uSunColor"), sun);
    glBindVertexArray(emptyVao_);
    // No vertex attributes are enabled, so the three corners have to come from the vertex shader
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;

    // 3. Opaque meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    scene_.use();
    glUniformMatrix4fv(scene_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniformMatrix4fv(scene_.uniform("uShadowMatrix"), 1, GL_FALSE,
                       f.light.shadowViewProjection.m);
    glUniform1i(scene_.uniform("uTexture"), 0);
    glUniform1i(scene_.uniform("uNoise"), 1);
    glUniform1i(scene_.uniform("uShadowMap"), 2);
    glUniform1f(scene_.uniform("uShadowStrength"), shadowStrength);
    setVec3(scene_.uniform("uToLight"), toLight);
    // The direct light follows the intensity without a limit while the ambient stops at 1:
    // intensity 2 scales the sun colour by 1.7 but leaves the sky ambient at 0.5.
    setVec3(scene_.uniform("uLightColor"), rgb(f.light.color, 0.85f * f.light.intensity));
    // A dim sun (a tunnel's) dims the ambient with it; daylight keeps the full ambient.
    const float ambientScale = std::clamp(f.light.intensity, 0.0f, 1.0f);
    setVec3(scene_.uniform("uSkyAmbient"),
            rgb(Color::lerp(zenith, Color::white(), 0.55f), 0.5f * ambientScale));
    setVec3(scene_.uniform("uGroundAmbient"), Vector3{0.24f, 0.22f, 0.2f} * ambientScale);
    setPointLights(f);
    setVec3(scene_.uniform("uEye"), f.view.eye);
    setVec3(scene_.uniform("uFogColor"), horizon);
    // Density times far distance stays at 1.6, so fog thickens as the view shortens: 0.016 at a
    // far clip of 100. The floor of 50 caps it at 0.032 and avoids dividing by zero.
    glUniform1f(scene_.uniform("uFogDensity"), 1.6f / std::max(f.view.farClip, 50.0f));
    // Units 1 and 2 are set once for both mesh passes, as drawBatches() rebinds only unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, noise_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    drawBatches(false, false);

    // 4. Lines (opaque, unlit).
    glDisable(GL_CULL_FACE);
    color_.use();
    glUniformMatrix4fv(color_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    drawColored(f.lines, false);

    // 5. Blended meshes, far to near, then particles; neither writes depth.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against opaque depth but do not hide one another, so
    // layers behind them stay visible.
    glDepthMask(GL_FALSE);
    // Uniforms belong to the program, so the camera, light and fog values from step 3 still apply;
    // the line shader likewise keeps its matrix from step 4.
    scene_.use();
    drawBatches(false, true);
    // Culling is in whatever state the last batch left it, and the particles must not depend on
    // that.
    glDisable(GL_CULL_FACE);
    color_.use();
    drawColored(f.particles, true);

    // Hand over to the UI: 2D state.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Back to GL's default winding, since drawBatches() leaves the value of its last batch.
    // Blending stays on with the alpha function set above.
    glFrontFace(GL_CCW);
    // Units are released from the highest down so that unit 0 ends up active.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace sc::frontend
