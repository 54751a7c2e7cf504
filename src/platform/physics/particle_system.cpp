/*
 * Emits, moves and kills point particles, one pass per physics step. While enabled, the system
 * sits in the physics world's list, and the world calls simulate, which first spawns what is due
 * and then ages, pulls, casts and compacts the live particles in place. play and stop only set
 * flags and counters that the next simulate reads, while emit spawns at once. Directions are drawn
 * from one generator seeded on first use, so the order of draws decides the result.
 */
#include "platform/physics/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/physics_world_impl.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace sc {

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    // If the world is already gone the lock fails and there is no list to leave. After onDisable
    // the system is no longer listed and the removal does nothing.
    if (auto w = world_.lock()) w->impl_->removeParticleSystem(*this);
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::onEnable() {
    PhysicsWorld& w = engine().module<PhysicsWorld>();
    world_ = w.weak_from_this();
    w.impl_->addParticleSystem(*this);
}

void ParticleSystem::onDisable() {
    if (auto w = world_.lock()) w->impl_->removeParticleSystem(*this);
}

void ParticleSystem::play() {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    burstDue_ = true;
}

void ParticleSystem::stop() {
    playing_ = false;
    burstDue_ = false;
}

void ParticleSystem::emit(int count) {
    spawn(count);
}

void ParticleSystem::clear() {
    particles_.clear();
}

float ParticleSystem::random01() {
    if (!seeded_) {
        // Seeded at the first draw, so a seed set before then counts and a later change has no
        // effect. Zero is replaced because xorshift would stay at zero for ever.
        rng_ = static_cast<std::uint32_t>(seed) * 2654435761u + 0x9E3779B9u;
        if (rng_ == 0) rng_ = 1;
        seeded_ = true;
    }
    // xorshift32: small, and the same sequence on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 to just under 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::spawn(int count) {
    if (count <= 0) return;
    // Negative when maxParticles was lowered below the live count; then nothing spawns and the
    // surplus lives on.
    const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion rotation = t.rotation();
    const float cosMax =
        std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * (std::numbers::pi_v<float> / 180.0f));
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap around +z.
        const float cosTheta = 1 - random01() * (1 - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        const float phi = random01() * 2 * std::numbers::pi_v<float>;
        const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * startSpeed;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(PhysicsWorld& world, float dt) {
    if (playing_) {
        if (burstDue_) {
            burstDue_ = false;
            spawn(burstCount);
        }
        emitDebt_ += std::max(rateOverTime, 0.0f) * dt;
        // The fraction is carried over: at 10 per second and a dt of 0.25 the debt is 2.5, then
        // 3.0, which spawns 2 and then 3.
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        spawn(n);
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (loop && duration > 0) {
                // Keeps the overshoot: with a duration of 5, a cycle time of 5.25 goes on at 0.25.
                // The new cycle's burst comes in the next step.
                cycleTime_ = std::fmod(cycleTime_, duration);
                burstDue_ = true;
            } else {
                playing_ = false;
            }
        }
    }
    if (particles_.empty()) return;

    const Vector3 pull = world.gravity() * gravityModifier * dt;
    const SceneObject& self = object();
    const RigidBody* ownBody = world.impl_->nearestBody(self);
    const std::uint32_t mask = static_cast<std::uint32_t>(collisionMask);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += pull;
        const Vector3 move = p.velocity * dt;
        const float length = move.magnitude();
        if (collide && length > 0) {
            auto hit =
                world.impl_->cast(p.position, move / length, length, mask, false, ownBody, &self);
            if (hit) {
                ++hits_;
                world.impl_->particleHit(*this, *hit->collider);
                continue;
            }
        }
        p.position += move;
        // Survivors slide down over the dead in order; kept never passes i, so no unread particle
        // is overwritten.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

}  // namespace sc
