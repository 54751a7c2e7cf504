// Cost of the physics world around Bullet: a full engine frame (sync, Bullet step, write-back,
// contact routing, updates) against the bare Bullet step of the same world, and how contact
// routing grows with the number of trigger pairs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/contact_receiver.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame
using Clock = std::chrono::steady_clock;

// Hears every message, as a game component would, and counts them.
class Counter : public sc::Component, public sc::ContactReceiver {
public:
    long messages = 0;
    void onTriggerEnter(sc::Collider&) override { ++messages; }
    void onTriggerStay(sc::Collider&) override { ++messages; }
    void onTriggerExit(sc::Collider&) override { ++messages; }
    void onCollisionEnter(const sc::Collision&) override { ++messages; }
    void onCollisionExit(const sc::Collision&) override { ++messages; }
};

// Drives a kinematic body back and forth along x.
class Shuttle : public sc::Component {
public:
    float speed = 5, range = 30;

protected:
    void fixedUpdate() override {
        sc::Transform& t = transform();
        sc::Vector3 p = t.position() + sc::Vector3(speed * kStep, 0, 0);
        if (std::fabs(p.x) > range) speed = -speed;
        t.setPosition(p);
    }
};

struct World {
    sc::Log log;
    std::unique_ptr<sc::Engine> engine = std::make_unique<sc::Engine>(sc::EngineServices{&log});
    sc::PhysicsWorld& physics() { return engine->module<sc::PhysicsWorld>(); }
    sc::SceneObject& make(const char* name, sc::Vector3 at) {
        sc::SceneObject& o = engine->createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    void frame() { engine->frame(kStep); }
};

// A site: flat ground, 200 crates, 50 triggers and a dozer (a kinematic body of two parts)
// driving through the triggers and the crates.
void buildSite(World& w) {
    w.make("Ground", {0, 0, 0}).addComponent<sc::GroundCollider>().size = {200, 200};
    for (int i = 0; i < 200; ++i) {
        sc::SceneObject& crate =
            w.make("Crate", {-25.0f + (i % 20) * 2.5f, 0.5f, -12.0f + (i / 20) * 2.5f});
        crate.addComponent<sc::RigidBody>().mass = 20;
        crate.addComponent<sc::BoxCollider>();
        crate.addComponent<Counter>();
    }
    for (int i = 0; i < 50; ++i) {
        sc::SceneObject& gate = w.make("Gate", {-30.0f + (i % 25) * 2.5f, 1, i < 25 ? 0.0f : 5.0f});
        auto& box = gate.addComponent<sc::BoxCollider>();
        box.size = {1, 2, 3};
        box.isTrigger = true;
        gate.addComponent<Counter>();
    }
    sc::SceneObject& dozer = w.make("Dozer", {-30, 1, 2});
    dozer.addComponent<sc::RigidBody>().isKinematic = true;
    dozer.addComponent<sc::BoxCollider>().size = {3, 2, 5};
    dozer.addComponent<Counter>();
    dozer.addComponent<Shuttle>();
    sc::SceneObject& blade = w.engine->createObject("Blade", &dozer.transform());
    blade.transform().setLocalPosition({2, -0.5f, 0});
    blade.addComponent<sc::BoxCollider>().size = {0.5f, 1, 5};
    // Settle: the crates land and the dozer gets going.
    for (int i = 0; i < 50; ++i)
        w.frame();
}

// Full frames against bare Bullet steps, alternating in batches on the same world.
void frameVsBulletStep(benchmark::State& state, World& w) {
    btDiscreteDynamicsWorld& bullet = w.physics().bullet();
    constexpr int kBatch = 20;
    double frameSeconds = 0, bulletSeconds = 0;
    long steps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            w.frame();
        auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            bullet.stepSimulation(kStep, 0, kStep);
        auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
        steps += kBatch;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kBatch);
    }
    const double frameUs = frameSeconds / steps * 1e6, bulletUs = bulletSeconds / steps * 1e6;
    state.counters["frame_us"] = frameUs;
    state.counters["bullet_us"] = bulletUs;
    state.counters["ratio"] = frameUs / bulletUs;
    state.counters["pairs"] = static_cast<double>(w.physics().touchingPairCount());
    int awake = 0;
    for (int i = 0; i < bullet.getNumCollisionObjects(); ++i)
        awake += bullet.getCollisionObjectArray()[i]->isActive() ? 1 : 0;
    state.counters["awake_objects"] = awake;
}

// (a) The site at work: no crate ever sleeps (as when machines keep knocking them about), so
// Bullet simulates all 200 resting and pushed crates every step.
void BM_BusySite(benchmark::State& state) {
    World w;
    buildSite(w);
    for (sc::RigidBody* rb : w.engine->findObjectsOfType<sc::RigidBody>())
        if (!rb->isKinematic) rb->bullet()->forceActivationState(DISABLE_DEACTIVATION);
    frameVsBulletStep(state, w);
}
BENCHMARK(BM_BusySite)->UseManualTime()->Unit(benchmark::kMicrosecond);

// (b) The site at rest: the crates the dozer does not touch fall asleep, and Bullet's step is
// little more than integrating sleeping bodies, so the world's own per-object work shows most.
void BM_QuietSite(benchmark::State& state) {
    World w;
    buildSite(w);
    for (int i = 0; i < 150; ++i)  // 3 s: everything at rest is asleep
        w.frame();
    frameVsBulletStep(state, w);
}
BENCHMARK(BM_QuietSite)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Triggers in a grid; every tenth holds a kinematic body.
void buildTriggerField(World& w, int triggers) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(triggers))));
    for (int i = 0; i < triggers; ++i) {
        const sc::Vector3 at((i % side) * 4.0f, 0, (i / side) * 4.0f);
        sc::SceneObject& gate = w.make("Gate", at);
        auto& box = gate.addComponent<sc::BoxCollider>();
        box.size = {2.5f, 2.5f, 2.5f};
        box.isTrigger = true;
        gate.addComponent<Counter>();
        if (i % 10 != 0) continue;
        sc::SceneObject& visitor = w.make("Visitor", at);
        visitor.addComponent<sc::RigidBody>().isKinematic = true;
        visitor.addComponent<sc::BoxCollider>();
        visitor.addComponent<Counter>();
    }
    for (int i = 0; i < 5; ++i)
        w.frame();
}

// (c) Routing stays linear: 2,000 triggers with 200 bodies inside against 200 with 20. The
// bare Bullet steps of both worlds are timed too, to tell the world's share from Bullet's.
void BM_TriggerRoutingScale(benchmark::State& state) {
    World small, large;
    buildTriggerField(small, 200);
    buildTriggerField(large, 2000);
    constexpr int kBatch = 10;
    double seconds[4] = {};  // small frame, large frame, small Bullet, large Bullet
    long batches = 0;
    auto timed = [&](int slot, auto&& fn) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            fn();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        seconds[slot] += s;
        return s;
    };
    for (auto _ : state) {
        timed(0, [&] { small.frame(); });
        const double largeFrames = timed(1, [&] { large.frame(); });
        timed(2, [&] { small.physics().bullet().stepSimulation(kStep, 0, kStep); });
        timed(3, [&] { large.physics().bullet().stepSimulation(kStep, 0, kStep); });
        ++batches;
        state.SetIterationTime(largeFrames / kBatch);
    }
    auto us = [&](int slot) { return seconds[slot] / (batches * kBatch) * 1e6; };
    state.counters["small_us"] = us(0);
    state.counters["large_us"] = us(1);
    state.counters["ratio"] = us(1) / us(0);
    state.counters["bullet_ratio"] = us(3) / us(2);
    // The world's own share (sync, write-back, routing, delivery): frame minus Bullet step.
    state.counters["own_small_us"] = us(0) - us(2);
    state.counters["own_large_us"] = us(1) - us(3);
    state.counters["own_ratio"] = (us(1) - us(3)) / (us(0) - us(2));
    state.counters["pairs_small"] = static_cast<double>(small.physics().touchingPairCount());
    state.counters["pairs_large"] = static_cast<double>(large.physics().touchingPairCount());
}
BENCHMARK(BM_TriggerRoutingScale)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
