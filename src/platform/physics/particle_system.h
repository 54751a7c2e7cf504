#pragma once
// A particle system: points emitted from the object's position along its forward axis (+z)
// within a cone, pulled by gravity, living for a while, simulated in each physics step.
//
// Emission: while playing, `rateOverTime` particles per second, plus `burstCount` at the start
// of each cycle of `duration` seconds; after one cycle it stops unless `loop`. `playOnAwake`
// plays it when it first wakes. Emit(n) adds n at once, playing or not. Stop ends emission;
// live particles finish their lives. At most `maxParticles` live at a time (more are dropped).
// Random directions come from `seed`, so a run repeats exactly.
//
// Collisions (`collide`): each step a particle's path is a segment ray cast against solid
// (non-trigger) colliders on layers in `collisionMask` (bits; -1 = all), skipping the colliders
// of the system's own object and rigid body. A hit KILLS the particle (no bounce) and sends
// onParticleCollision once to each side (see contact_receiver.h).
//
// Disabled or inactive, it neither emits nor moves; its particles stay as they were.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace sc {

class PhysicsWorld;

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;
        float age = 0;
        float lifetime = 0;
    };

    // --- fields ------------------------------------------------------------------------------
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 2;
    float startSpeed = 5;
    float spreadAngle = 15;  // degrees from the forward axis
    float gravityModifier = 1;
    float rateOverTime = 10;
    int burstCount = 0;
    int maxParticles = 1000;
    bool collide = true;
    int collisionMask = -1;
    int seed = 1;

    // --- operations ----------------------------------------------------------------------------
    void play();  // (re)starts a cycle
    void stop();
    void emit(int count);
    void clear();  // drops the live particles
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The live particles, read-only, for the renderer.
    const std::vector<Particle>& particles() const { return particles_; }
    // Particles that hit something since the system started (for tests and the dump).
    std::int64_t hitCount() const { return hits_; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    // One physics step; hits are handed to the world to deliver after the step.
    void simulate(PhysicsWorld& world, float dt);
    void spawn(int count);
    float random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool burstDue_ = false;
    std::uint32_t rng_ = 0;
    bool seeded_ = false;
    std::int64_t hits_ = 0;
    int worldIndex_ = -1;  // place in the world's list while registered
    std::weak_ptr<PhysicsWorld> world_;
};

}  // namespace sc
