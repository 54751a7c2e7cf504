#pragma once
// What one frame draws, gathered from the scene on the CPU: instances sorted into batches (one
// instanced draw each), the view, the light, and the unlit triangles of lines and particles.
// Building it reads the scene and never writes it.
//
// Batches: renderers that share a shape, a texture, blending (colour alpha below 1), winding
// (a mirroring scale) and shadow casting draw together, opaque ones first; blended instances
// are sorted back to front. A renderer whose "_DissolveAmount" is 1 or more is left out, and so
// is one outside the view that cannot cast a shadow into it (outside the shadow map's box too).
// Without an active camera the view looks at the origin from above and behind; without an
// enabled directional light a default sun shines; its intensity also scales the ambient light, so
// a dim directional light makes a dark place (a tunnel). Up to kMaxPointLights enabled point lights
// nearest the eye light what lies within their range. A ground plane (just below y = 0, far
// larger than a level) is always added.
#include <cstdint>
#include <vector>

#include "frontend/renderer_math.h"
#include "platform/looks/mesh_renderer.h"
#include "platform/math/color.h"

namespace sc {
class Engine;
}

namespace sc::frontend {

class TextureCatalog;

// Per-instance attributes, as the vertex shader reads them.
struct InstanceData {
    float model[16];
    float color[4];
    float params[4];  // dissolve amount, "_MainTex" offset x and y, flags (InstanceFlags)
};
enum InstanceFlags : int { kReceiveShadows = 1, kWorldUv = 2 };

struct BatchKey {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    int texture = 0;  // TextureCatalog slot
    bool blended = false;
    bool mirrored = false;
    bool castShadows = true;
    bool operator==(const BatchKey&) const = default;
};

struct DrawBatch {
    BatchKey key;
    std::uint32_t first = 0, count = 0;  // range of FrameScene::instances
};

struct ColorVertex {
    Vector3 position;
    Color color;
};

struct ViewSetup {
    Mat4 view, projection;
    Vector3 eye, forward{0, 0, 1};
    Color clearColor{0.19f, 0.3f, 0.47f, 1};
    float nearClip = 0.3f, farClip = 1000;
    bool fromScene = false;  // false: the fallback view
};

struct LightSetup {
    Vector3 direction{0, -1, 0};  // where the light travels (the light's forward)
    Color color = Color::white();
    float intensity = 1;
    bool shadows = true;
    bool fromScene = false;
    Mat4 shadowViewProjection;  // world -> the shadow map's clip space
};

// A point light as the shader takes it.
struct PointLightSetup {
    Vector3 position;
    Vector3 color;  // colour times intensity
    float range = 10;
};

struct FrameScene {
    static constexpr int kMaxPointLights = 8;
    ViewSetup view;
    LightSetup light;
    std::vector<PointLightSetup> pointLights;  // nearest the eye first, at most kMaxPointLights
    std::vector<InstanceData> instances;
    std::vector<DrawBatch> batches;
    std::vector<ColorVertex> lines;      // triangles
    std::vector<ColorVertex> particles;  // triangles, blended
    int renderers = 0;                   // mesh renderers drawn (the ground not counted)
};

class FrameBuilder {
public:
    explicit FrameBuilder(TextureCatalog& textures) : textures_(&textures) {}
    // Fills `out` (reusing its storage) for a framebuffer of width x height pixels.
    void build(const Engine& engine, int width, int height, FrameScene& out);

    static constexpr float kGroundHeight = -0.01f;
    static constexpr float kShadowHalfExtent = 40;  // metres around the view's focus

private:
    struct Item {
        std::uint64_t sort;
        std::uint32_t index;
    };
    TextureCatalog* textures_;
    std::vector<InstanceData> unsorted_;
    std::vector<BatchKey> keys_;
    std::vector<Item> order_;
};

}  // namespace sc::frontend
