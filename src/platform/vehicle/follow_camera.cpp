/*
 * Places the camera behind and above its target once per late update. Each frame the orbit point,
 * the heading and the work-view blend are eased towards their goals, and place() turns those three
 * into a pose. The first update with a target goes through snap() instead, which gives the eased
 * values a starting point. The look point uses the target's unsmoothed position, so only the orbit
 * lags.
 */
#include "platform/vehicle/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/looks/camera.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicle/camera_settings.h"

namespace sc {

namespace {

// The share of the remaining gap closed in dt; a damping of 0 or less snaps.
float follow(float damping, float dt) {
    // With damping 4 and dt 0.02 this is 1 - exp(-0.08), about 0.077 of the gap.
    return damping <= 0 ? 1.0f : 1.0f - std::exp(-damping * dt);
}

// The heading of a transform in degrees about +y, or `fallback` when it points straight up or
// down.
float headingOf(const Transform& t, float fallback) {
    Vector3 f = t.forward();
    // Near vertical the flattened forward is too short for atan2 to give a steady angle.
    if (f.x * f.x + f.z * f.z < 1e-8f) return fallback;
    return std::atan2(f.x, f.z) * mathf::kRad2Deg;
}

}  // namespace

void FollowCamera::applySettings(const CameraSettings& settings) {
    distance = settings.distance;
    height = settings.height;
    if (settings.fieldOfView > 0)
        if (auto* cam = getComponent<Camera>()) cam->fieldOfView = settings.fieldOfView;
}

FollowCamera* FollowCamera::find(const Engine& engine) {
    return engine.findObjectOfType<FollowCamera>();
}

void FollowCamera::snap() {
    Transform* t = target.get();
    if (!t) return;
    focus_ = t->position();
    yaw_ = headingOf(*t, yaw_);
    placed_ = true;
    place(t->position());
}

void FollowCamera::setWorkView(bool on, Vector3 focus) {
    workWanted_ = on;
    // The old focus stays when the view is switched off, because place() still mixes it in while
    // blending back.
    if (on) workFocus_ = focus;
}

void FollowCamera::lateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    if (!placed_) {
        snap();
        return;
    }
    float dt = engine().time().deltaTime();
    Vector3 goal = t->position();
    focus_ = Vector3::lerp(focus_, goal, follow(positionDamping, dt));
    yaw_ = mathf::repeatDegrees(
        mathf::lerpAngle(yaw_, headingOf(*t, yaw_), follow(rotationDamping, dt)));
    workBlend_ = mathf::lerp(workBlend_, workWanted_ ? 1.0f : 0.0f, follow(workDamping, dt));
    // The easing only approaches its goal, so the last thousandth is cut off to end exactly on 0
    // or 1.
    if (workBlend_ < 1e-3f) workBlend_ = 0;
    if (workBlend_ > 1 - 1e-3f) workBlend_ = 1;
    place(goal);
}

Vector3 FollowCamera::clearOfObstacles(Vector3 from, Vector3 to) const {
    PhysicsWorld* world = engine().findModule<PhysicsWorld>();
    const Vector3 ray = to - from;
    const float length = ray.magnitude();
    if (!world || length < 1e-3f) return to;
    constexpr float kGap = 0.4f;  // kept between the camera and what it would hit
    const auto hit =
        world->raycast(from, ray, length + kGap, static_cast<std::uint32_t>(obstacleLayers));
    if (!hit) return to;
    // hit->distance is a length while ray is not normalised, hence the division: a 6 m ray hit at
    // 4 m puts the camera 3.6 m along. A hit within kGap leaves it at the look point.
    return from + ray * (std::max(0.0f, hit->distance - kGap) / length);
}

void FollowCamera::place(Vector3 targetPosition) {
    const float b = workBlend_;
    float rad = (yaw_ + workSideAngle * b) * mathf::kDeg2Rad;
    Vector3 heading{std::sin(rad), 0, std::cos(rad)};
    const float dist = mathf::lerp(distance, workDistance, b);
    const float up = mathf::lerp(height, workHeight, b);
    Vector3 position = focus_ - heading * dist + Vector3::up() * up;
    const Vector3 lookAt =
        Vector3::lerp(targetPosition + Vector3::up() * lookAtHeight, workFocus_, b);
    if (obstacleLayers != 0) position = clearOfObstacles(lookAt, position);
    // Pulled right up to the look point, the camera has no direction to look in and keeps its
    // rotation.
    Vector3 look = lookAt - position;
    transform().setPositionAndRotation(position, look.sqrMagnitude() > 1e-8f
                                                     ? Quaternion::lookRotation(look)
                                                     : transform().rotation());
}

}  // namespace sc
