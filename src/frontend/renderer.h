#pragma once
// The 3D pass: draws what FrameBuilder gathered into the framebuffer bound at render() (GL state
// on return: depth test off, blending on with (src alpha, 1 - src alpha), culling off, program
// 0, vertex array 0, viewport the whole target; the UI draws next).
//
// Passes: shadow map (2048^2 depth, the casters' batches), sky gradient, opaque batches (one
// instanced draw each), lines, blended batches, particles. drawCalls() counts every draw of the
// last frame. Needs a current OpenGL 3.3 core context for init, render and destruction.
#include <array>
#include <memory>
#include <vector>

#include "frontend/gl_api.h"
#include "frontend/gl_shader.h"
#include "frontend/renderer_frame.h"
#include "frontend/renderer_textures.h"
#include "platform/services/result.h"

namespace sc {
class Application;
class Engine;
}  // namespace sc

namespace sc::frontend {

class Renderer {
public:
    // `app` resolves image resources named by materials (may be null); it is only read inside
    // render()/build(), which must not outlive it.
    explicit Renderer(const Application* app = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Shaders, meshes, textures, the shadow map. Errors carry the driver's message.
    Result<void> init();
    // Gathers the frame from the scene (CPU only), then draws it.
    void render(const Engine& engine, int width, int height);
    // The two halves of render(), apart for the benchmark.
    void build(const Engine& engine, int width, int height);
    void submit(int width, int height);

    int drawCalls() const { return drawCalls_; }
    const FrameScene& frame() const { return frame_; }

    static constexpr int kShadowMapSize = 2048;

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    void uploadTextures();
    void bindInstances(std::uint32_t first);
    void drawBatches(bool shadowPass, bool blended);
    void drawColored(const std::vector<ColorVertex>& tris, bool blended);
    void setPointLights(const FrameScene& f);

    TextureCatalog textures_;
    FrameBuilder builder_;
    FrameScene frame_;
    GlShader scene_, shadow_, sky_, color_;
    std::array<GpuMesh, 8> meshes_{};
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    GLuint colorVao_ = 0, colorBuffer_ = 0;
    GLsizeiptr colorCapacity_ = 0;
    GLuint emptyVao_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    GLuint noise_ = 0, white_ = 0;
    std::vector<GLuint> slotTextures_;  // by TextureCatalog slot (0: white)
    int drawCalls_ = 0;
    bool ready_ = false;
};

}  // namespace sc::frontend
