#include "tools/autoplay_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/driving_component.h"

namespace sc {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStopDecel = 1.5f;      // m/s^2 the approach to a stop plans with
constexpr float kMinSpeedKmh = 4;       // crawl speed near a stop point or in a sharp turn
constexpr float kStandingKmh = 0.5f;    // counts as standing
constexpr float kThrottleFeed = 0.25f;  // throttle that roughly holds a cruise
constexpr float kThrottleGain = 0.12f;  // per km/h of speed error

}  // namespace

SteeringController::SteeringController(DrivePlan plan) : plan_(std::move(plan)) {
    if (plan_.points.empty()) done_ = true;
}

DriveCommand SteeringController::update(const VehiclePose& pose) {
    DriveCommand cmd;
    if (done_) return cmd;
    const float travel = plan_.reverse ? -pose.forwardSpeedKmh : pose.forwardSpeedKmh;
    if (stopping_) {
        cmd.brake = true;
        if (std::fabs(pose.forwardSpeedKmh) < kStandingKmh) {
            done_ = true;
            cmd.brake = false;
        }
        return cmd;
    }

    // Travel frame: forward is the way the vehicle moves (backwards when reversing).
    const Vector2 fwd = plan_.reverse ? -pose.forward : pose.forward;
    const Vector2 right{fwd.y, -fwd.x};
    auto local = [&](Vector2 p) {
        Vector2 rel = p - pose.position;
        return Vector2{Vector2::dot(rel, right), Vector2::dot(rel, fwd)};
    };

    for (;;) {
        const bool isLast = next_ + 1 >= plan_.points.size();
        const Vector2 l = local(plan_.points[next_]);
        const float d = l.magnitude();
        const bool passed = !isLast && l.y < 0 && d < 2 * plan_.within;
        if (d > plan_.within && !passed) break;
        if (isLast) {
            if (!plan_.stop) {
                done_ = true;
                return cmd;
            }
            stopping_ = true;
            cmd.brake = true;
            return cmd;
        }
        ++next_;
    }

    const Vector2 l = local(plan_.points[next_]);
    const float d = std::max(l.magnitude(), 0.01f);
    // Pure pursuit: the arc through the target has curvature 2 x lateral / distance^2. Backwards,
    // the travel frame's lateral is mirrored and so is the steering's effect: the sign holds.
    const float lateral = plan_.reverse ? -l.x : l.x;
    const float curvature = 2 * lateral / (d * d);
    const float wheelDeg = std::atan(plan_.wheelbase * curvature) * 180 / kPi;
    cmd.steering = std::clamp(wheelDeg / std::max(plan_.maxSteerDeg, 1.0f), -1.0f, 1.0f);

    float target = plan_.speedKmh;
    const float heading = std::atan2(std::fabs(l.x), l.y);  // 0 straight ahead, pi behind
    target *= std::max(0.3f, std::cos(std::min(heading, kPi / 2)));
    if (next_ + 1 >= plan_.points.size() && plan_.stop) {
        const float left = std::max(0.0f, d - plan_.within * 0.5f);
        target = std::min(target, 3.6f * std::sqrt(2 * kStopDecel * left));
    }
    target = std::max(target, std::min(kMinSpeedKmh, plan_.speedKmh));

    float t = std::clamp(kThrottleFeed + kThrottleGain * (target - travel), -1.0f, 1.0f);
    // Pushing against a standing vehicle would start it the wrong way: ease off instead.
    if (t < 0 && travel < 2) t = 0;
    cmd.throttle = plan_.reverse ? -t : t;
    return cmd;
}

VehiclePose poseOf(const DrivingComponent& vehicle) {
    const Transform& t = vehicle.transform();
    const Vector3 p = t.position();
    const Vector3 f = t.forward();
    Vector2 flat{f.x, f.z};
    const float m = flat.magnitude();
    flat = m > 1e-4f ? flat / m : Vector2{0, 1};
    return {{p.x, p.z}, flat, vehicle.forwardSpeed()};
}

void fitToVehicle(DrivePlan& plan, const DrivingComponent& vehicle) {
    plan.maxSteerDeg = vehicle.maxSteerAngle;
    const auto& wheels = vehicle.activeWheels();
    if (wheels.size() < 2) return;
    auto [lo, hi] = std::minmax_element(
        wheels.begin(), wheels.end(), [](auto& a, auto& b) { return a.position.z < b.position.z; });
    const float base = hi->position.z - lo->position.z;
    if (base > 0.5f) plan.wheelbase = base;
}

void applyCommand(Input& input, const DrivingComponent& vehicle, const DriveCommand& command) {
    input.setAxis(vehicle.throttleAxis, command.throttle);
    input.setAxis(vehicle.steeringAxis, command.steering);
    if (command.brake)
        input.pressButton(vehicle.brakeButton);
    else if (input.button(vehicle.brakeButton))
        input.releaseButton(vehicle.brakeButton);
}

void releaseControls(Input& input, const DrivingComponent& vehicle) {
    applyCommand(input, vehicle, {});
}

}  // namespace sc
