// Cost of the physics world around Bullet: a full engine frame (sync, Bullet step, write-back,
// contact routing, updates) against the bare Bullet step of the same world, how contact
// routing grows with the number of trigger pairs, and a wall of boxes settling and sleeping
// against the same wall built straight in Bullet.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/contact_receiver.h"
#include "platform/physics/physics_material.h"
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

    // One step's move. The bare Bullet steps call it too, and put the body where it went, so
    // that they simulate the same moving world as the frames do.
    void advance() {
        sc::Transform& t = transform();
        sc::Vector3 p = t.position() + sc::Vector3(speed * kStep, 0, 0);
        if (std::fabs(p.x) > range) speed = -speed;
        t.setPosition(p);
    }
    void advanceInBullet() {
        advance();
        btRigidBody* body = getComponent<sc::RigidBody>()->bullet();
        btTransform pose = body->getWorldTransform();
        const sc::Vector3 p = transform().position();
        pose.setOrigin(btVector3(p.x, p.y, p.z));
        body->setWorldTransform(pose);
        body->activate(true);
    }

protected:
    void fixedUpdate() override { advance(); }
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
    std::vector<Shuttle*> shuttles = w.engine->findObjectsOfType<Shuttle>();
    constexpr int kBatch = 20;
    double frameSeconds = 0, bulletSeconds = 0;
    long steps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            w.frame();
        auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            for (Shuttle* m : shuttles)
                m->advanceInBullet();
            bullet.stepSimulation(kStep, 0, kStep);
        }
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

// --- the wall: 20 columns of 10 one-metre boxes dropped 3 m, 50 triggers, 3000 frames at 60 fps
// with 50 physics steps a second. Per-frame cost over the settling (frames 1-900) and the
// resting part (2000-3000), and what became of the wall.

constexpr int kWallColumns = 20, kWallRows = 10, kWallTriggers = 50, kWallFrames = 3000;
constexpr double kWallFrame = 1.0 / 60;
constexpr float kWallGap = 1.02f;  // column spacing: the columns stand on their own
constexpr float kWallDrop = 3;

sc::Vector3 wallBox(int column, int row) {
    return {(column - (kWallColumns - 1) * 0.5f) * kWallGap, kWallDrop + 0.5f + row, 0};
}

// Two rows of triggers along the wall's faces, at the foot of the columns: a box that topples
// enters one.
sc::Vector3 wallTrigger(int i) {
    const int half = kWallTriggers / 2;
    return {((i % half) - (half - 1) * 0.5f) * 0.85f, 1, i < half ? -1.5f : 1.5f};
}
constexpr sc::Vector3 kWallTriggerSize{0.8f, 2, 1};

// Hears trigger entries only.
class EntryCounter : public sc::Component, public sc::ContactReceiver {
public:
    long* entries = nullptr;
    void onTriggerEnter(sc::Collider&) override { ++*entries; }
};

struct WallFigures {
    double settleSeconds = 0, restSeconds = 0;
    int standing = 0;         // boxes above 1 m at the end
    int allAsleepFrame = -1;  // first frame with every box asleep
    long entries = 0;
};

void reportWall(benchmark::State& state, const WallFigures& f) {
    state.counters["settle_us"] = f.settleSeconds / 900 * 1e6;
    state.counters["rest_us"] = f.restSeconds / 1001 * 1e6;
    state.counters["standing"] = f.standing;
    state.counters["asleep_frame"] = f.allAsleepFrame;
    state.counters["entries"] = static_cast<double>(f.entries);
}

// Frame `n` (from 1) took `seconds`.
void addFrameTime(WallFigures& f, int n, double seconds) {
    if (n <= 900) f.settleSeconds += seconds;
    if (n >= 2000) f.restSeconds += seconds;
}

void BM_WallSettle(benchmark::State& state) {
    for (auto _ : state) {
        World w;
        w.make("Ground", {0, 0, 0}).addComponent<sc::GroundCollider>().size = {100, 100};
        std::vector<sc::RigidBody*> boxes;
        for (int c = 0; c < kWallColumns; ++c)
            for (int r = 0; r < kWallRows; ++r) {
                sc::SceneObject& box = w.make("Box", wallBox(c, r));
                auto& rb = box.addComponent<sc::RigidBody>();
                rb.mass = 10;
                box.addComponent<sc::BoxCollider>();
                boxes.push_back(&rb);
            }
        WallFigures f;
        for (int i = 0; i < kWallTriggers; ++i) {
            sc::SceneObject& gate = w.make("Gate", wallTrigger(i));
            auto& box = gate.addComponent<sc::BoxCollider>();
            box.size = kWallTriggerSize;
            box.isTrigger = true;
            gate.addComponent<EntryCounter>().entries = &f.entries;
        }
        for (int n = 1; n <= kWallFrames; ++n) {
            auto t0 = Clock::now();
            w.engine->frame(kWallFrame);
            addFrameTime(f, n, std::chrono::duration<double>(Clock::now() - t0).count());
            if (f.allAsleepFrame < 0 &&
                std::all_of(boxes.begin(), boxes.end(), [](auto* b) { return b->isSleeping(); }))
                f.allAsleepFrame = n;
        }
        for (sc::RigidBody* rb : boxes)
            f.standing += rb->transform().position().y > 1 ? 1 : 0;
        state.SetIterationTime(f.settleSeconds + f.restSeconds);
        reportWall(state, f);
    }
}
BENCHMARK(BM_WallSettle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same wall built straight in Bullet, with the settings the world gives its own: solver
// info, sleeping thresholds, margins as one of the world's boxes has them, and the default
// material's friction and bounce.
void BM_WallBareBullet(benchmark::State& state) {
    // What the world sets up, read from a world with one box and one trigger.
    World probe;
    probe.make("Ground", {0, 0, 0}).addComponent<sc::GroundCollider>().size = {100, 100};
    sc::SceneObject& sample = probe.make("Box", {0, 5, 0});
    auto& sampleBody = sample.addComponent<sc::RigidBody>();
    sampleBody.mass = 10;
    sample.addComponent<sc::BoxCollider>();
    probe.frame();
    const btRigidBody& like = *sampleBody.bullet();
    const btContactSolverInfo solverInfo = probe.physics().bullet().getSolverInfo();
    // Bullet multiplies the two objects' friction; the world combines the default material's
    // with itself (0.6 with 0.6, averaged): the square root of that on each side gives the same.
    const sc::PhysicsMaterial& m = sc::kDefaultMaterial;
    const float friction = std::sqrt(sc::combineMaterialValues(
        m.staticFriction, m.frictionCombine, m.staticFriction, m.frictionCombine));

    for (auto _ : state) {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo() = solverInfo;

        btBoxShape groundShape(btVector3(50, 0.5f, 50));
        btCollisionObject ground;
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setFriction(friction);
        ground.setRestitution(0);
        world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Static objects sleep, as the world's do, so that sleeping boxes leave them be.
        ground.forceActivationState(ISLAND_SLEEPING);

        btBoxShape triggerShape(
            btVector3(kWallTriggerSize.x, kWallTriggerSize.y, kWallTriggerSize.z) * 0.5f);
        std::vector<std::unique_ptr<btCollisionObject>> triggers;
        for (int i = 0; i < kWallTriggers; ++i) {
            auto t = std::make_unique<btCollisionObject>();
            t->setCollisionShape(&triggerShape);
            const sc::Vector3 at = wallTrigger(i);
            t->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            t->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(t.get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::DefaultFilter);
            t->forceActivationState(ISLAND_SLEEPING);
            triggers.push_back(std::move(t));
        }

        btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
        boxShape.setMargin(like.getCollisionShape()->getMargin());
        btVector3 inertia;
        boxShape.calculateLocalInertia(10, inertia);
        std::vector<std::unique_ptr<btRigidBody>> boxes;
        for (int c = 0; c < kWallColumns; ++c)
            for (int r = 0; r < kWallRows; ++r) {
                const sc::Vector3 at = wallBox(c, r);
                btRigidBody::btRigidBodyConstructionInfo info(10, nullptr, &boxShape, inertia);
                info.m_startWorldTransform =
                    btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
                info.m_linearSleepingThreshold = like.getLinearSleepingThreshold();
                info.m_angularSleepingThreshold = like.getAngularSleepingThreshold();
                info.m_friction = friction;
                info.m_restitution = 0;
                info.m_angularDamping = like.getAngularDamping();
                boxes.push_back(std::make_unique<btRigidBody>(info));
                world.addRigidBody(boxes.back().get());
            }

        WallFigures f;
        const float step = 0.02f;
        double accumulated = 0;
        for (int n = 1; n <= kWallFrames; ++n) {
            auto t0 = Clock::now();
            accumulated += kWallFrame;
            while (accumulated >= step - 1e-9) {
                world.stepSimulation(step, 0, step);
                accumulated -= step;
            }
            addFrameTime(f, n, std::chrono::duration<double>(Clock::now() - t0).count());
            if (f.allAsleepFrame < 0 && std::all_of(boxes.begin(), boxes.end(), [](auto& b) {
                    return b->getActivationState() == ISLAND_SLEEPING;
                }))
                f.allAsleepFrame = n;
        }
        for (auto& b : boxes) {
            f.standing += b->getWorldTransform().getOrigin().y() > 1 ? 1 : 0;
            world.removeRigidBody(b.get());
        }
        for (auto& t : triggers)
            world.removeCollisionObject(t.get());
        world.removeCollisionObject(&ground);
        state.SetIterationTime(f.settleSeconds + f.restSeconds);
        reportWall(state, f);
    }
}
BENCHMARK(BM_WallBareBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
