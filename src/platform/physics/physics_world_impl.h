#pragma once
// The inside of PhysicsWorld (internal to the physics module): the Bullet world, the registered
// components, the pair tables and the message buffers.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/contact_dispatcher.h"
#include "platform/physics/pair_table.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace sc {

class SceneObject;

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // --- registration (from the components) -------------------------------------------------
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& rb);
    void removeBody(RigidBody& rb);
    void addParticleSystem(ParticleSystem& ps);
    void removeParticleSystem(ParticleSystem& ps);

    // --- step parts ----------------------------------------------------------------------------
    void step(float dt);
    void syncBodies(float dt);
    void syncColliders();
    void flushStructure();  // builds what is dirty; queries call it too
    void syncBodyTriggers();
    void writeBack();
    void collectPairs();
    // The touching pairs a manifold shows, each once (at most four); the count.
    int readManifold(const btPersistentManifold& mf, detail::TouchingPair* out) const;
    void stepParticles(float dt);
    void deliver();
    void runListeners(bool pre);

    // --- change notes (from the components' transform watch) -----------------------------------
    void noteBody(RigidBody& rb, std::uint8_t what);
    void noteCollider(Collider& c, std::uint8_t what);
    void dropNote(RigidBody& rb);
    void dropNote(Collider& c);
    // The same for bodies and colliders: `list` holds each noted one once, at its noteIndex.
    template <class T>
    static void addNote(std::vector<T*>& list, T& item, std::uint8_t what);
    template <class T>
    static void removeNote(std::vector<T*>& list, T& item);
    // Moves the notes into `taken`, in list order (as a walk of the whole list meets them).
    template <class T>
    static void takeNotes(std::vector<T*>& notes, std::vector<T*>& taken);
    // What was noted of one taken item; its note ends.
    template <class T>
    static std::uint8_t takePending(T& item);

    // --- structure -----------------------------------------------------------------------------
    void resolve(Collider& c);
    void detach(Collider& c);
    void markDirty(Collider& c);
    void applyBodyProps(RigidBody& rb);
    // The shape the Bullet body should collide (see BodyState::compound), and switching to it.
    static btCollisionShape* shapeFor(const detail::BodyState& b);
    void useShape(detail::BodyState& b, btCollisionShape* shape);
    // The collider's surface: its shared material or its own, in range.
    PhysicsMaterial surfaceOf(const Collider& c) const;
    void wakeStatic(Collider& c);
    static RigidBody* nearestBody(const SceneObject& obj);
    Collider* liveCollider(std::uint32_t slot, std::uint32_t generation) const;

    // --- queries -------------------------------------------------------------------------------
    struct RayResult {
        Collider* collider = nullptr;
        Vector3 point, normal;
        float distance = 0;
    };
    // The nearest accepted collider along origin + direction * t, t in [0, maxDistance]
    // (direction unit). Skips colliders moving with `ignoreBody` and those on `ignoreObject`.
    std::optional<RayResult> cast(Vector3 origin, Vector3 direction, float maxDistance,
                                  std::uint32_t layerMask, bool hitTriggers,
                                  const RigidBody* ignoreBody = nullptr,
                                  const SceneObject* ignoreObject = nullptr);
    void particleHit(ParticleSystem& ps, Collider& hit);

    // The part of a collider as the scan sees it; a body's list changed.
    static detail::Part partOf(Collider& c);
    static void refreshParts(RigidBody& rb);
    // Velocity of `other`'s side minus `self`'s at `point` (before the step, or now).
    Vector3 relativeVelocity(const Collider& self, const Collider& other, Vector3 point,
                             bool before) const;

    struct Filter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    PhysicsWorld* owner;
    btDefaultCollisionConfiguration config;
    detail::ContactDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    std::array<std::uint32_t, 32> layerMasks;
    float stepDelta = 0.02f;  // the last step's delta (drag depends on it)

    struct Slot {
        Collider* collider = nullptr;
        detail::ColliderState* state = nullptr;  // the collider's, so delivery need not read it
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Collider*> colliders;
    std::vector<detail::ColliderEntry> colliderEntries;  // one per collider, in the same order
    std::vector<RigidBody*> bodies;
    std::vector<detail::BodyEntry> bodyEntries;  // one per body, in the same order
    std::vector<RigidBody*> triggerBodies;       // bodies with triggers moving with them
    std::vector<ParticleSystem*> particleSystems;
    std::vector<Collider*> awakeStatics;
    // Bodies and colliders whose watch noted something since the last step, and the lists a
    // step works through (kept for their memory).
    std::vector<RigidBody*> bodyNotes, bodyNotesTaken;
    std::vector<Collider*> colliderNotes, colliderNotesTaken;
    const RigidBody* writingBack = nullptr;  // its own transform writes are not news
    bool structureDirty = false;
    bool refilterAll = false;
    std::uint64_t fieldWritesSeen = ~std::uint64_t{0};      // ColliderFieldWatch's, last look
    std::uint64_t bodyFieldWritesSeen = ~std::uint64_t{0};  // BodyFieldWatch's, last look
    float dampedStep = -1;  // the step length at the last look at the body fields

    detail::PairTable pairs;
    std::int64_t scans = 0;  // stamps the pairs seen in each step's scan

    struct Message {
        enum class Kind : std::uint8_t {
            TriggerEnter,
            TriggerStay,
            TriggerExit,
            CollisionEnter,
            CollisionExit
        };
        Kind kind;
        std::uint32_t slotA, genA, slotB, genB;
        Vector3 point, normal, relativeVelocity;  // solid pairs: normal from B towards A
    };
    std::vector<Message> messages;
    struct ParticleHitMessage {
        Handle<ParticleSystem> system;
        std::uint32_t slot, generation;
    };
    std::vector<ParticleHitMessage> particleHits;

    struct Listener {
        int id;
        bool pre;
        bool removed = false;
        std::function<void()> fn;
    };
    std::vector<std::shared_ptr<Listener>> listeners;
    int nextListener = 1;
    int listenerWalks = 0;
};

}  // namespace sc
