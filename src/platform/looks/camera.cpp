/*
 * Picks the active camera and converts between world space and viewport space. Both conversions
 * use halfExtent(), which depends on aspect(), so a change to either must keep
 * worldToViewportPoint() and viewportPointToRay() inverse to each other.
 */
#include "platform/looks/camera.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"

namespace sc {

Camera* Camera::active(const Engine& engine) {
    Camera* best = nullptr;
    // The strict comparison keeps the first camera found when depths are equal.
    for (Camera* c : engine.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

float Camera::aspect() const {
    const Application* app = engine().services().application;
    // Also keeps a zero height out of the division below.
    if (!app || app->screenWidth() <= 0 || app->screenHeight() <= 0) return 16.0f / 9.0f;
    return static_cast<float>(app->screenWidth()) / static_cast<float>(app->screenHeight());
}

namespace {
// Half the view's height and width at distance 1 (perspective) or in world units (orthographic).
Vector2 halfExtent(const Camera& c) {
    // A 60 degree field of view gives tan(30°), about 0.577; at 16:9 the half width is then about
    // 1.026.
    const float h =
        c.orthographic ? c.orthographicSize : std::tan(c.fieldOfView * 0.5f * mathf::kDeg2Rad);
    return {h * c.aspect(), h};
}
}  // namespace

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    // Undoes position and rotation only, so the object's scale does not affect the view.
    const Vector3 local = Quaternion::inverse(t.rotation()) * (world - t.position());
    const Vector2 half = halfExtent(*this);
    if (orthographic)
        return {0.5f + local.x / (2 * half.x), 0.5f + local.y / (2 * half.y), local.z};
    // Points behind the camera mirror through it, as perspective projection does.
    const float z = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    return {0.5f + local.x / (z * 2 * half.x), 0.5f + local.y / (z * 2 * half.y), local.z};
}

Ray Camera::viewportPointToRay(Vector2 viewport) const {
    const Transform& t = transform();
    const Vector2 half = halfExtent(*this);
    // Maps 0..1 to -half..half, so 0.5 lies on the view axis.
    const float x = (viewport.x - 0.5f) * 2 * half.x;
    const float y = (viewport.y - 0.5f) * 2 * half.y;
    // Orthographic rays are parallel, so the viewport point shifts the origin instead of the
    // direction.
    if (orthographic) return {t.position() + t.rotation() * Vector3{x, y, 0}, t.forward()};
    return {t.position(), (t.rotation() * Vector3{x, y, 1}).normalized()};
}

}  // namespace sc
