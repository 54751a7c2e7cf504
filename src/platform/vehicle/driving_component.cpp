#include "platform/vehicle/driving_component.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/player_vehicles.h"

namespace sc {

namespace {

constexpr float kKmh = 3.6f;              // m/s -> km/h
constexpr float kHoldBrake = 0.25f;       // an uncontrolled vehicle comes to rest
constexpr float kStandingKmh = 1.0f;      // below this, a reverse throttle reverses
constexpr float kSuspensionLoad = 10.0f;  // strongest spring push, in chassis weights per wheel
constexpr float kGravity = 9.81f;

btVector3 toBt(Vector3 v) {
    return {v.x, v.y, v.z};
}

Vector3 absolute(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Wheel rays: Bullet's default ones, except that they pass through triggers and the chassis
// itself, and keep to the chassis' broad-phase filter. Bullet's own version stops at the first
// trigger, so a wheel over a trigger zone on the road would lose the ground.
class WheelRaycaster : public btDefaultVehicleRaycaster {
public:
    WheelRaycaster(btDynamicsWorld& world, const btRigidBody& chassis)
        : btDefaultVehicleRaycaster(&world), world_(&world), chassis_(&chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Closest : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            const btCollisionObject* skip = nullptr;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == skip || (o && !o->hasContactResponse())) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
        };
        Closest ray(from, to);
        ray.skip = chassis_;
        if (const btBroadphaseProxy* own = chassis_->getBroadphaseHandle()) {
            ray.m_collisionFilterGroup = own->m_collisionFilterGroup;
            ray.m_collisionFilterMask = own->m_collisionFilterMask;
        }
        world_->rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        // The vehicle only tests this for null (it treats every ground as fixed).
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btDynamicsWorld* world_;
    const btRigidBody* chassis_;  // alive while the vehicle runs (checked before each update)
};

}  // namespace

DrivingComponent::DrivingComponent() = default;
DrivingComponent::~DrivingComponent() = default;

std::vector<VehicleWheel> DrivingComponent::defaultWheels(Vector3 c, Vector3 size) {
    float radius = std::min(size.y / 3, size.z / 4);
    float x = size.x / 2, y = c.y - size.y / 2, z = size.z / 2 - radius;
    std::vector<VehicleWheel> out;
    for (float sz : {1.0f, -1.0f})
        for (float sx : {-1.0f, 1.0f}) {
            VehicleWheel w;
            w.position = {c.x + sx * x, y, c.z + sz * z};
            w.radius = radius;
            w.steers = sz > 0;
            w.driven = sz < 0;
            w.suspensionRestLength = radius * 0.75f;
            out.push_back(w);
        }
    return out;
}

float DrivingComponent::speed() const {
    if (const auto* rb = getComponent<RigidBody>()) return rb->velocity().magnitude() * kKmh;
    return 0;
}

float DrivingComponent::forwardSpeed() const {
    if (const auto* rb = getComponent<RigidBody>())
        return Vector3::dot(rb->velocity(), transform().forward()) * kKmh;
    return 0;
}

bool DrivingComponent::isPlayer() const {
    const auto* reg = engine().findModule<PlayerVehicles>();
    return reg && reg->isPlayer(*this);
}

int DrivingComponent::wheelsOnGround() const {
    if (!vehicle_) return 0;
    int n = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return n;
}

void DrivingComponent::registerAsPlayer() {
    engine().module<PlayerVehicles>().registerPlayerVehicle(*this);
}

void DrivingComponent::setSoundsSilenced(bool silenced) {
    if (silenced) {
        for (AudioSource* a : object().getComponentsInChildren<AudioSource>(true)) {
            a->stop();
            if (!a->mute) {
                a->mute = true;
                mutedByUs_.push_back(a->handle<AudioSource>());
            }
        }
    } else {
        for (auto& h : mutedByUs_)
            if (AudioSource* a = h.get()) a->mute = false;
        mutedByUs_.clear();
    }
    silenced_ = silenced;
}

void DrivingComponent::onEnable() {
    build();
}

void DrivingComponent::start() {
    if (playerAtStart) registerAsPlayer();
}

void DrivingComponent::onDisable() {
    teardown();
    controlled_ = false;
    engineForce_ = brakeForce_ = steerDeg_ = 0;
}

void DrivingComponent::onDestroy() {
    teardown();
}

bool DrivingComponent::build() {
    if (vehicle_) return true;
    RigidBody* rb = getComponent<RigidBody>();
    if (!rb) {
        if (!reportedMissing_)
            engine().log().error("DrivingComponent on '" + object().path() +
                                 "': no RigidBody on the object, nothing to drive");
        reportedMissing_ = true;
        return false;
    }
    btRigidBody* chassis = rb->bullet();
    if (!chassis || chassis->getInvMass() == 0 || !rb->isActiveAndEnabled()) return false;

    built_ = wheels;
    if (built_.empty()) {
        // The box is scaled with its object; the wheels are in unscaled metres.
        if (auto* box = getComponent<BoxCollider>()) {
            Vector3 scale = absolute(transform().lossyScale());
            built_ =
                defaultWheels(Vector3::scale(box->center, scale), Vector3::scale(box->size, scale));
        }
    }
    if (built_.empty()) {
        if (!reportedMissing_)
            engine().log().error("DrivingComponent on '" + object().path() +
                                 "': no wheels and no BoxCollider to make them from");
        reportedMissing_ = true;
        return false;
    }

    auto& world = engine().module<PhysicsWorld>();
    btRaycastVehicle::btVehicleTuning tuning;
    chassis_ = chassis;
    body_ = rb->handle<RigidBody>();
    raycaster_ = std::make_unique<WheelRaycaster>(world.bullet(), *chassis);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    for (const VehicleWheel& w : built_) {
        // Travel over the whole rest length: a hard landing bottoms out at the connection point.
        tuning.m_maxSuspensionTravelCm = w.suspensionRestLength * 100;
        vehicle_->addWheel(toBt(w.position), {0, -1, 0}, {-1, 0, 0}, w.suspensionRestLength,
                           w.radius, tuning, w.steers);
    }
    tune();
    // Updated before the Bullet step rather than as a Bullet action (which runs after the
    // integration): the wheels' push then meets this step's gravity, so the body's velocity
    // after the step is its true one (at rest, zero rather than one step of gravity upwards),
    // and a parked vehicle can fall asleep.
    listener_ = world.addPreStepListener([this] {
        if (vehicle_ && chassisValid()) vehicle_->updateVehicle(engine().time().fixedDeltaTime());
    });
    return true;
}

void DrivingComponent::teardown() {
    if (!vehicle_) return;
    if (auto* world = engine().findModule<PhysicsWorld>()) world->removeListener(listener_);
    listener_ = 0;
    vehicle_.reset();
    raycaster_.reset();
    chassis_ = nullptr;
    body_.reset();
}

bool DrivingComponent::chassisValid() const {
    // Short-circuit order matters: chassis_ is only read while the body still owns it.
    RigidBody* rb = body_.get();
    return rb && !rb->isDestroyed() && rb->bullet() == chassis_ && chassis_->getInvMass() != 0;
}

void DrivingComponent::tune() {
    // Fields are read each step, like the rigid body's; the spring cap follows the mass.
    float maxSpring = kGravity * kSuspensionLoad / chassis_->getInvMass();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        info.m_suspensionStiffness = suspensionStiffness;
        info.m_wheelsDampingCompression = suspensionDamping;
        info.m_wheelsDampingRelaxation = suspensionDamping;
        info.m_frictionSlip = wheelFriction;
        info.m_rollInfluence = rollInfluence;
        info.m_maxSuspensionForce = maxSpring;
    }
}

void DrivingComponent::fixedUpdate() {
    // The body may have gone, left the world or turned kinematic since the last step: rebuild on
    // what there is now (the step's own check covers changes made later in this frame).
    if (vehicle_ && !chassisValid()) teardown();
    if (!vehicle_ && !build()) {
        controlled_ = false;
        engineForce_ = brakeForce_ = steerDeg_ = 0;
        return;
    }
    tune();
    drive();
}

void DrivingComponent::drive() {
    Input& in = engine().input();
    controlled_ = canControl && isPlayer();
    float throttle = 0, steer = 0;
    bool brake = false, handbrake = false;
    if (controlled_) {
        throttle = in.axis(throttleAxis);
        steer = in.axis(steeringAxis);
        brake = in.button(brakeButton) || in.key(brakeKey);
        handbrake = in.button(handbrakeButton);
    }

    float fwd = forwardSpeed();
    float engineForce = 0, brakeForce = 0;
    if (!controlled_) {
        brakeForce = kHoldBrake * maxBrakeForce;
    } else if (brake) {
        brakeForce = maxBrakeForce;
    } else if (throttle > 0) {
        if (fwd < -kStandingKmh)
            brakeForce = throttle * maxBrakeForce;
        else if (fwd < topSpeedKmh)
            engineForce = throttle * maxMotorForce;
    } else if (throttle < 0) {
        if (fwd > kStandingKmh)
            brakeForce = -throttle * maxBrakeForce;
        else if (!reverseAllowed)
            brakeForce = kHoldBrake * maxBrakeForce;
        else if (-fwd < topSpeedKmh * reverseShare)
            engineForce = throttle * maxMotorForce;
    } else {
        brakeForce = std::clamp(coastBrake, 0.0f, 1.0f) * maxBrakeForce;
    }

    const int n = vehicle_->getNumWheels();
    int driven = 0;
    for (const VehicleWheel& w : built_)
        driven += w.driven ? 1 : 0;
    if (driven == 0) engineForce = 0;
    float dt = engine().time().fixedDeltaTime();
    steerDeg_ = steer * maxSteerAngle;
    float handbrakeForce = 0;
    for (int i = 0; i < n; ++i) {
        const VehicleWheel& w = built_[static_cast<std::size_t>(i)];
        bool held = handbrake && !w.steers;
        float wheelEngine = held || !w.driven ? 0 : engineForce / static_cast<float>(driven);
        // Bullet brakes only a wheel without engine force, by an impulse per step.
        float wheelBrake = held ? maxBrakeForce / static_cast<float>(n)
                                : (engineForce != 0 ? 0 : brakeForce / static_cast<float>(n));
        if (held) handbrakeForce += wheelBrake;
        vehicle_->applyEngineForce(wheelEngine, i);
        vehicle_->setBrake(wheelBrake * dt, i);
        vehicle_->setSteeringValue(w.steers ? steerDeg_ * mathf::kDeg2Rad : 0, i);
    }
    engineForce_ = engineForce;
    brakeForce_ = (engineForce != 0 ? 0 : brakeForce) + handbrakeForce;
    if (engineForce != 0 || steer != 0)
        if (RigidBody* rb = body_.get()) rb->wakeUp();
}

void DrivingComponent::lateUpdate() {
    if (vehicle_) poseWheelVisuals();
}

void DrivingComponent::poseWheelVisuals() {
    std::size_t n = std::min(wheelVisuals.size(), built_.size());
    for (std::size_t i = visualRest_.size(); i < n; ++i) {
        Transform* t = wheelVisuals[i].get();
        visualRest_.push_back(t ? t->localRotation() : Quaternion::identity());
    }
    for (std::size_t i = 0; i < n; ++i) {
        Transform* t = wheelVisuals[i].get();
        if (!t) continue;
        const btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
        float spin = mathf::repeatDegrees(info.m_rotation * mathf::kRad2Deg);
        float steer = info.m_steering * mathf::kRad2Deg;
        t->setLocalRotation(Quaternion::euler(0, steer, 0) * Quaternion::euler(spin, 0, 0) *
                            visualRest_[i]);
    }
}

}  // namespace sc
