/*
 * Turns the scene into one frame's draw lists on the CPU. It picks the view and lights first,
 * because the shadow matrix, culling, line strips and blended depths all derive from them. One
 * walk over the scene's objects then gathers mesh instances, line strips and particle squares, and
 * the ground is added last. Instances wait in parallel arrays that share an index; small sort
 * items are ordered in their place, and a final pass copies the instances out in that order,
 * cutting a new batch wherever the key changes.
 */
#include "frontend/renderer_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontend/renderer_textures.h"
#include "platform/looks/camera.h"
#include "platform/looks/light.h"
#include "platform/looks/line_renderer.h"
#include "platform/physics/particle_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace sc::frontend {

namespace {

constexpr float kParticleSize = 0.18f;
constexpr Color kParticleColor{0.78f, 0.7f, 0.58f, 0.85f};
constexpr Color kGroundTint{0.82f, 0.8f, 0.72f, 1};

// Takes the active camera if there is one; otherwise it places a fixed eye at (0, 8, -14) and
// keeps the ViewSetup defaults for clip distances and clear colour, with fromScene left false.
ViewSetup viewOf(const Engine& engine, float aspect) {
    ViewSetup v;
    if (const Camera* cam = Camera::active(engine)) {
        const Transform& t = cam->transform();
        v.eye = t.position();
        const Quaternion q = t.rotation();
        v.forward = q * Vector3::forward();
        v.view = Mat4::view(v.eye, q);
        v.nearClip = std::max(cam->nearClip, 0.01f);
        // The far plane is derived from the already raised near plane, so the projection never
        // divides by a zero depth range: a camera with both at 0 gets 0.01 and 0.11.
        v.farClip = std::max(cam->farClip, v.nearClip + 0.1f);
        // orthographicSize is half the view's height, so the aspect ratio scales just the width.
        // The field of view is held inside 1 to 179 degrees because the perspective degenerates at
        // 0 and 180.
        v.projection = cam->orthographic
                           ? Mat4::orthographic(cam->orthographicSize * aspect,
                                                cam->orthographicSize, v.nearClip, v.farClip)
                           : Mat4::perspective(std::clamp(cam->fieldOfView, 1.0f, 179.0f), aspect,
                                               v.nearClip, v.farClip);
        v.clearColor = cam->clearColor;
        v.fromScene = true;
        return v;
    }
    v.eye = {0, 8, -14};
    const Quaternion q = Quaternion::lookRotation(Vector3{0, 0, 0} - v.eye);
    v.forward = q * Vector3::forward();
    v.view = Mat4::view(v.eye, q);
    v.projection = Mat4::perspective(60, aspect, v.nearClip, v.farClip);
    return v;
}

// The first enabled directional light in the engine's order wins and the rest are ignored.
// Intensity is not tested, so a light at 0 still counts and keeps the default sun away.
LightSetup lightOf(const Engine& engine) {
    LightSetup l;
    for (const Light* light : engine.findObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled() || light->type != LightType::Directional) continue;
        l.direction = light->transform().forward();
        l.color = light->color;
        l.intensity = light->intensity;
        l.shadows = light->shadows;
        l.fromScene = true;
        return l;
    }
    l.direction = Quaternion::euler(50, -30, 0) * Vector3::forward();
    l.color = {1, 0.96f, 0.88f, 1};
    return l;
}

// The enabled point lights nearest the eye whose range reaches near it or into the view.
void pointLightsOf(const Engine& engine, Vector3 eye, std::vector<PointLightSetup>& out) {
    out.clear();
    struct Near {
        float distance;
        PointLightSetup light;
    };
    // Candidates are ranked by distance from the eye to the light's position alone. With nine
    // lights in the scene the farthest is dropped, even if its range is the longest.
    std::vector<Near> found;
    for (const Light* light : engine.findObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled() || light->type != LightType::Point) continue;
        if (light->intensity <= 0 || light->range <= 0) continue;
        const Vector3 p = light->transform().position();
        const Color c = light->color;
        found.push_back({Vector3::distance(p, eye),
                         {p, Vector3{c.r, c.g, c.b} * light->intensity, light->range}});
    }
    std::sort(found.begin(), found.end(),
              [](const Near& a, const Near& b) { return a.distance < b.distance; });
    for (const Near& n : found) {
        if (static_cast<int>(out.size()) == FrameScene::kMaxPointLights) break;
        out.push_back(n.light);
    }
}

// An orthographic box along the light around the view's focus, moved in whole shadow-map
// texels so the shadows do not shimmer as the camera moves.
Mat4 shadowMatrix(const ViewSetup& view, Vector3 lightDir) {
    const float h = FrameBuilder::kShadowHalfExtent;
    // The box is centred ahead of the eye, so less of the map is spent behind the camera: 24 units
    // ahead at a half extent of 40, or half the far distance if that is shorter.
    const Vector3 focus = view.eye + view.forward * std::min(h * 0.6f, view.farClip * 0.5f);
    // A light that is nearly vertical would be parallel to the usual up vector and leave the roll
    // undefined, so forward serves as up there.
    const Quaternion q = Quaternion::lookRotation(
        lightDir, std::fabs(lightDir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    // This view has no translation, so its axes, and the texel grid snapped to below, stay put
    // while the light's direction does not change.
    Mat4 lightView = Mat4::view({0, 0, 0}, q);
    Vector3 c = lightView.transformPoint(focus);
    // 2048 must match Renderer::kShadowMapSize. A texel is 80 / 2048 = 0.0390625 units, so a focus
    // at x = 1.0 (25.6 texels) snaps to 25 texels, 0.9765625. Depth is left unsnapped since it
    // does not shift the grid.
    const float texel = 2 * h / 2048;
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    lightView = Mat4::translation({-c.x, -c.y, -c.z}) * lightView;
    // The depth range reaches three half extents both ways, so casters well outside the box's
    // width towards the light still land in the map.
    return Mat4::orthographic(h, h, -3 * h, 3 * h) * lightView;
}

// The six planes of a view volume, from its world -> clip matrix, each normalised and facing in.
struct Volume {
    // Each row holds a, b, c, d. Once normalised, a*x + b*y + c*z + d is the signed distance to
    // the plane, positive inside.
    float plane[6][4];

    explicit Volume(const Mat4& m) {
        for (int i = 0; i < 6; ++i) {
            const int row = i / 2;
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            float* p = plane[i];
            // A point is inside when -w <= x, y, z <= w in clip space. Each bound is the matrix's
            // w row plus or minus one other row: i = 0 gives w + x >= 0 and i = 1 gives w - x >=
            // 0.
            for (int col = 0; col < 4; ++col)
                p[col] = m.at(3, col) + sign * m.at(row, col);
            const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            for (int col = 0; col < 4; ++col)
                p[col] /= len > 0 ? len : 1.0f;
        }
    }
    // Rejects a sphere only when it lies wholly behind one plane. One near a corner can pass while
    // outside, which costs a draw but never hides something visible.
    bool touches(Vector3 c, float radius) const {
        for (const auto& p : plane)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
        return true;
    }
};

// Radius of a sphere around each built-in shape's centre (mesh_builder.h's sizes).
float shapeRadius(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cube:
        case PrimitiveMesh::Wedge:
            return 0.8661f;
        case PrimitiveMesh::Sphere:
            return 0.5f;
        case PrimitiveMesh::Capsule:
            return 1.0f;
        case PrimitiveMesh::Cylinder:
            return 1.1181f;
        case PrimitiveMesh::Plane:
            return 7.0711f;
        case PrimitiveMesh::Quad:
        case PrimitiveMesh::Cone:
            return 0.7072f;
    }
    return 8;
}

// The columns are the object's axes in world space, so their lengths are its scales; scale (1, -3,
// 2) gives 3, the sign vanishing in the square.
float largestAxis(const Mat4& m) {
    float best = 0;
    for (int col = 0; col < 3; ++col) {
        const float x = m.at(0, col), y = m.at(1, col), z = m.at(2, col);
        best = std::max(best, x * x + y * y + z * z);
    }
    return std::sqrt(best);
}

void copyColor(float* dst, Color c) {
    dst[0] = c.r;
    dst[1] = c.g;
    dst[2] = c.b;
    dst[3] = c.a;
}

// Fields from the top bit down: blended, mesh, texture, mirrored, castShadows, then depth in the
// low 32 bits. Opaque instances therefore come first and equal batch keys end up adjacent. Depth
// ranks below mesh and texture, so it orders blended instances within their batch.
std::uint64_t sortKey(const BatchKey& k, float depth) {
    std::uint64_t key = 0;
    key |= static_cast<std::uint64_t>(k.blended) << 63;
    key |= static_cast<std::uint64_t>(static_cast<int>(k.mesh) & 0xf) << 58;
    key |= static_cast<std::uint64_t>(k.texture & 0xfff) << 46;
    key |= static_cast<std::uint64_t>(k.mirrored) << 45;
    key |= static_cast<std::uint64_t>(k.castShadows) << 44;
    if (k.blended) {
        // Far first: a larger depth sorts earlier.
        const float d = std::clamp(depth, 0.0f, 65535.0f);
        // Depth becomes 16.16 fixed point and is subtracted from the maximum: depth 20 gives a
        // smaller key than depth 10 and draws first. The clamp keeps the product within 32 bits
        // and puts anything behind the eye at 0.
        key |= 0xffffffffull - static_cast<std::uint32_t>(d * 65536.0f);
    }
    return key;
}

// A camera-facing strip through the line's points.
void addLine(const LineRenderer& line, Vector3 eye, std::vector<ColorVertex>& out) {
    const int n = line.positionCount();
    if (n < 2 || line.width <= 0) return;
    // A loop gets one more segment, back to the first point: four points make 4 segments, or 3
    // when open. Two points never loop, as that would draw the same segment twice.
    const int segments = line.loop && n > 2 ? n : n - 1;
    const float half = line.width * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = line.worldPosition(i), b = line.worldPosition((i + 1) % n);
        const Vector3 dir = b - a;
        Vector3 side = Vector3::cross(dir, eye - (a + b) * 0.5f).normalized() * half;
        // The cross product vanishes for a segment of no length or one pointing straight at the
        // eye, which has no width to show.
        if (side.sqrMagnitude() == 0) continue;
        const ColorVertex v0{a - side, line.color}, v1{a + side, line.color},
            v2{b + side, line.color}, v3{b - side, line.color};
        out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
    }
}

// Each particle becomes a square of two triangles parallel to the view plane, kParticleSize along
// an edge.
void addParticles(const ParticleSystem& ps, Vector3 right, Vector3 up,
                  std::vector<ColorVertex>& out) {
    const Vector3 r = right * (kParticleSize * 0.5f), u = up * (kParticleSize * 0.5f);
    for (const auto& p : ps.particles()) {
        Color c = kParticleColor;
        // Alpha fades linearly with age: at age 0.5 of 2 the factor is 0.75, giving 0.6375.
        // Without a positive lifetime there is no fade and no division by zero.
        if (p.lifetime > 0) c.a *= std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f);
        const ColorVertex v0{p.position - r - u, c}, v1{p.position + r - u, c},
            v2{p.position + r + u, c}, v3{p.position - r + u, c};
        out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
    }
}

}  // namespace

void FrameBuilder::build(const Engine& engine, int width, int height, FrameScene& out) {
    const float aspect =
        width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    out.view = viewOf(engine, aspect);
    out.light = lightOf(engine);
    out.light.shadowViewProjection = shadowMatrix(out.view, out.light.direction);
    pointLightsOf(engine, out.view.eye, out.pointLights);
    // Clearing keeps the vectors' capacity, so later frames of similar size need few allocations.
    out.instances.clear();
    out.batches.clear();
    out.lines.clear();
    out.particles.clear();
    unsorted_.clear();
    keys_.clear();
    order_.clear();

    const Vector3 eye = out.view.eye, forward = out.view.forward;
    const Volume seen(out.view.projection * out.view.view);
    const Volume shadowBox(out.light.shadowViewProjection);
    engine.forEachObject([&](SceneObject& obj) {
        if (obj.isDestroyed() || !obj.activeInHierarchy()) return;
        for (const auto& comp : obj.components()) {
            Component* c = comp.get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                const Material& look = mr->sharedMaterial();
                const float dissolve = look.getFloat("_DissolveAmount", 0);
                // Near-complete dissolves and near-invisible colours are dropped before the matrix
                // is composed, which saves that work.
                if (dissolve >= 0.999f) continue;
                const Color color = mr->displayColor();
                if (color.a <= 0.001f) continue;
                const Mat4 m = worldMatrix(obj.transform());
                const Vector3 p{m.m[12], m.m[13], m.m[14]};
                const float radius = shapeRadius(mr->mesh) * largestAxis(m);
                // Out of sight and unable to cast a shadow into sight: nothing to draw.
                if (!seen.touches(p, radius) &&
                    !(mr->castShadows && out.light.shadows && shadowBox.touches(p, radius)))
                    continue;
                InstanceData inst;
                std::memcpy(inst.model, m.m, sizeof inst.model);
                copyColor(inst.color, color);
                const Vector2 offset = look.getTextureOffset("_MainTex");
                inst.params[0] = std::max(dissolve, 0.0f);
                inst.params[1] = offset.x;
                inst.params[2] = offset.y;
                inst.params[3] = static_cast<float>(mr->receiveShadows ? kReceiveShadows : 0);
                BatchKey key{mr->mesh, textures_->slotFor(look), color.a < 0.999f,
                             m.determinant3() < 0, mr->castShadows};
                // The index is read before the pushes below, so it names the slot this instance
                // and its key are about to take. unsorted_ and keys_ must always grow together.
                order_.push_back({sortKey(key, Vector3::dot(p - eye, forward)),
                                  static_cast<std::uint32_t>(unsorted_.size())});
                unsorted_.push_back(inst);
                keys_.push_back(key);
            } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
                addLine(*line, eye, out.lines);
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                // The first two rows of the view matrix's rotation are the camera's right and up
                // axes in world space.
                const Vector3 right{out.view.view.at(0, 0), out.view.view.at(0, 1),
                                    out.view.view.at(0, 2)};
                const Vector3 up{out.view.view.at(1, 0), out.view.view.at(1, 1),
                                 out.view.view.at(1, 2)};
                addParticles(*ps, right, up, out.particles);
            }
        }
    });
    // Counted before the ground joins unsorted_, so the ground stays out of the total.
    out.renderers = static_cast<int>(unsorted_.size());

    // The ground: a large plane centred under the eye, its texture fixed to the world.
    {
        InstanceData g;
        // Scale 200 at a far distance of 1000 makes the plane 2000 wide, reaching the far distance
        // on either side of the eye. The centre moves in whole units, and kWorldUv marks its
        // texture as fixed to the world.
        const float size = std::max(out.view.farClip * 0.2f, 100.0f);  // the Plane is 10 wide
        const Mat4 m = Mat4::trs({std::round(eye.x), kGroundHeight, std::round(eye.z)},
                                 Quaternion::identity(), {size, 1, size});
        std::memcpy(g.model, m.m, sizeof g.model);
        copyColor(g.color, kGroundTint);
        g.params[0] = g.params[1] = g.params[2] = 0;
        g.params[3] = static_cast<float>(kReceiveShadows | kWorldUv);
        const BatchKey key{PrimitiveMesh::Plane, textures_->builtInSlot(TextureKind::Ground), false,
                           false, false};
        order_.push_back({sortKey(key, 0), static_cast<std::uint32_t>(unsorted_.size())});
        unsorted_.push_back(g);
        keys_.push_back(key);
    }

    std::sort(order_.begin(), order_.end(),
              [](const Item& a, const Item& b) { return a.sort < b.sort; });
    out.instances.reserve(order_.size());
    for (const Item& item : order_) {
        const BatchKey& key = keys_[item.index];
        // Compares the full key, not the packed one, whose texture field keeps just 12 bits; slots
        // that collide there split into more batches but never merge. Sorted keys A, A, B give
        // batches (first 0, count 2) and (first 2, count 1).
        if (out.batches.empty() || !(out.batches.back().key == key))
            out.batches.push_back({key, static_cast<std::uint32_t>(out.instances.size()), 0});
        ++out.batches.back().count;
        out.instances.push_back(unsorted_[item.index]);
    }
}

}  // namespace sc::frontend
