/*
 * Mirrors the scene's rigid bodies and colliders into a Bullet world and carries the simulated
 * poses back. Most changes are not applied on the spot: transform and layer callbacks leave notes,
 * field writes are found by comparing with recorded values, and both end as dirty flags that
 * flushStructure works off through resolve and applyBodyProps. A step syncs and flushes first,
 * lets Bullet simulate, then writes poses back, collects pairs, runs particles and delivers
 * messages. Each registration list has an entry array in step with it, tied to the component by
 * listIndex, so both must change together.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_materials.h"
#include "platform/physics/contact_receiver.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sc {

using detail::BodyState;
using detail::ColliderState;
using detail::fromBt;
using detail::ObjectLink;
using detail::toBt;
using Mode = ColliderState::Mode;

namespace {

// Drops the sign of a mirrored scale, so (-2, 1, 1) becomes (2, 1, 1). Because stored and fresh
// scales are both compared in this form, a pure mirror flip does not rebuild a collider.
Vector3 absolute(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Bullet scales velocity by (1 - d)^dt per step; this d gives 1 / (1 + drag * dt).
float dampingFor(float drag, float dt) {
    // Without drag there is nothing to damp, and a zero step would divide by zero in the exponent.
    if (drag <= 0 || dt <= 0) return 0;
    // With drag 1 and dt 0.02 this is 1 - 1.02^-50, about 0.63; Bullet's (1 - 0.63)^0.02 then
    // gives about 0.98, which is 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// World pose of a collider's shape origin: its object's pose, the scaled centre and the shape's
// own offset.
btTransform colliderPose(const Collider& c, Vector3 scale) {
    const Transform& t = c.transform();
    Quaternion r = t.rotation();
    // The centre is scaled by transformPoint, whereas shapeOffset receives the scale as an
    // argument and is only rotated here.
    Vector3 p = t.transformPoint(c.center) + r * c.shapeOffset(scale);
    return toBt(p, r);
}

// How far ahead walks over scattered objects ask for them.
constexpr std::size_t kAhead = 12;

// Scale is left out, as a Bullet pose should be rigid; it goes into the shape and the offsets
// instead.
btTransform objectPose(const Transform& t) {
    return toBt(t.position(), t.rotation());
}

bool isIdentity(const btTransform& t) {
    constexpr btScalar kNear = 1e-5f;
    // Squared length against squared tolerance, which saves the square root.
    if (t.getOrigin().length2() > kNear * kNear) return false;
    const btMatrix3x3& m = t.getBasis();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(m[r][c] - (r == c ? 1 : 0)) > kNear) return false;
    return true;
}

}  // namespace

// Copies the state as it stands, so slot, layer, trigger, body and surface must be set before the
// call; a later change needs a new part.
detail::Part PhysicsWorld::Impl::partOf(Collider& c) {
    const ColliderState& s = *c.state_;
    return detail::Part{&c, s.slot, s.generation, s.layer, s.trigger, s.body, s.surface};
}

void PhysicsWorld::Impl::refreshParts(RigidBody& rb) {
    BodyState& b = *rb.state_;
    // The link points into the vector's own storage, which a push may move. Call this after each
    // change to b.parts, or readers of the link follow a stale pointer or count.
    b.link.parts = b.parts.data();
    b.link.partCount = static_cast<int>(b.parts.size());
    b.link.part = b.parts.empty() ? detail::Part{} : b.parts.front();
}

// --- PhysicsWorld

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine), impl_(std::make_unique<Impl>(*this)) {
    hook_ = engine.addStepHook([this] { step(engine_->time().fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook goes first because its function captures this world.
    engine_->removeHook(hook_);
    // Components still registered (none after a normal unload) keep their Bullet objects; take
    // them out of the Bullet world before it goes.
    auto colliders = impl_->colliders;
    // Walks a copy, since removeCollider reorders the live list. Colliders go before bodies, so
    // removeBody then finds no children or triggers left to detach.
    for (Collider* c : colliders)
        impl_->removeCollider(*c);
    auto bodies = impl_->bodies;
    for (RigidBody* rb : bodies)
        impl_->removeBody(*rb);
    auto systems = impl_->particleSystems;
    for (ParticleSystem* ps : systems)
        impl_->removeParticleSystem(*ps);
}

PhysicsMaterialLibrary& PhysicsWorld::materials() const {
    return engine_->module<PhysicsMaterialLibrary>();
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return impl_->world;
}

void PhysicsWorld::setGravity(Vector3 g) {
    gravity_ = g;
    impl_->world.setGravity(toBt(g));
    // Bodies carry their own gravity, because applyBodyProps turns the world's off for them. The
    // new value reaches them at the next flush, which also wakes them.
    for (RigidBody* rb : impl_->bodies)
        rb->state_->propsDirty = true;
    impl_->structureDirty = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // A layer outside 0 to 31 collides with nothing; the test also keeps the shift below within
    // the 32-bit mask.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->layerMasks[a] >> b) & 1u;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // An unchanged setting stops here, which spares a rebuild of the whole world.
    if (layersCollide(a, b) == collide) return;
    // Both halves of the matrix are written, as the broadphase filter reads just one of them.
    // Separating layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int x, int y) {
        if (collide)
            impl_->layerMasks[x] |= 1u << y;
        else
            impl_->layerMasks[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Bullet asks the filter when a pair is formed, so pairs already cached would outlive the
    // change. The next flush takes the objects out and adds them again.
    impl_->refilterAll = true;
    impl_->structureDirty = true;
}

std::uint32_t PhysicsWorld::collisionMask(int layer) const {
    return layer < 0 || layer > 31 ? 0 : impl_->layerMasks[layer];
}

void PhysicsWorld::forEachCollider(const std::function<void(Collider&)>& fn) const {
    // The copy lets fn register or unregister colliders during the walk; the check below passes
    // over those unregistered meanwhile.
    auto colliders = impl_->colliders;
    for (Collider* c : colliders)
        if (c->state_->registered) fn(*c);
}

int PhysicsWorld::addPreStepListener(std::function<void()> fn) {
    // The stored id is the one returned below. Shared ownership lets runListeners hold on to a
    // listener while its function runs, even if the list changes.
    impl_->listeners.push_back(std::make_shared<Impl::Listener>(
        Impl::Listener{impl_->nextListener, true, false, std::move(fn)}));
    return impl_->nextListener++;
}

int PhysicsWorld::addPostStepListener(std::function<void()> fn) {
    impl_->listeners.push_back(std::make_shared<Impl::Listener>(
        Impl::Listener{impl_->nextListener, false, false, std::move(fn)}));
    return impl_->nextListener++;
}

void PhysicsWorld::removeListener(int id) {
    // Marking is enough to keep the listener from being called again, even later in a walk under
    // way. An unknown id changes nothing.
    for (auto& l : impl_->listeners)
        if (l->id == id) l->removed = true;
    // Erasing during a walk would shift the indices runListeners goes by, so the outermost walk
    // does it at its end instead.
    if (impl_->listenerWalks == 0)
        std::erase_if(impl_->listeners, [](const auto& l) { return l->removed; });
}

void PhysicsWorld::step(float dt) {
    // A listener or message handler may end up here; a nested step would change the lists and
    // notes the outer one is working on.
    if (inStep_) {
        engine_->log().error("PhysicsWorld::step was called from inside a physics step; ignored");
        return;
    }
    // Written this way round so that a NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    inStep_ = true;
    ++steps_;
    impl_->step(dt);
    inStep_ = false;
}

std::size_t PhysicsWorld::touchingPairCount() const {
    return impl_->pairs.size();
}

// --- Impl: set-up

bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                         btBroadphaseProxy* b) const {
    // Both objects must accept each other's group, as in Bullet's own default filter.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    auto* la = detail::linkOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    auto* lb = detail::linkOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    if (!la || !lb) return true;  // objects someone else added to the Bullet world
    // The null test matters: static colliders have no body, and two nulls must not count as parts
    // of one body.
    if (la->body && la->body == lb->body) return false;  // parts of one body
    // One direction is enough because setLayersCollide keeps the matrix symmetric.
    return (impl->layerMasks[la->layer] >> lb->layer) & 1u;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(&o) {
    layerMasks.fill(kAllLayers);
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static objects sleep and are refreshed by hand when they move.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(toBt(o.gravity_));
    detail::applyContactSettings(world);
}

PhysicsWorld::Impl::~Impl() = default;

// --- Impl: registration

void PhysicsWorld::Impl::addCollider(Collider& c) {
    ColliderState& s = *c.state_;
    if (s.registered) return;
    std::uint32_t slot;
    // A freed slot is handed out again under the generation removeCollider raised. If slot 4 was
    // last used with generation 2, its next owner gets 3, and whoever still holds 4 and 2 finds
    // nothing.
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[slot].collider = &c;
    slots[slot].state = c.state_.get();
    s.world = owner->weak_from_this();
    s.host = owner;
    s.registered = true;
    s.slot = slot;
    s.generation = slots[slot].generation;
    s.listIndex = static_cast<int>(colliders.size());
    colliders.push_back(&c);
    // A blank entry at the same index as the collider; resolve fills it in.
    colliderEntries.emplace_back();
    c.watchTransform(true);
    // No Bullet object is made yet. The collider is built at the next flush, when its body and
    // fields are looked up.
    markDirty(c);
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
    ColliderState& s = *c.state_;
    if (!s.registered) return;
    // Must come while the collider is still registered with its body and world, since it takes the
    // Bullet object, child shape and list entries out again.
    detach(c);
    dropNote(c);
    c.watchTransform(false);
    // From here on its transform and layer callbacks find no host and leave no note.
    s.host = nullptr;
    // A new generation: pairs and messages naming the old one drop out silently (and whoever
    // checked it at the present lifecycle count must look again).
    owner->engine().noteLifecycleChange();
    slots[s.slot].collider = nullptr;
    slots[s.slot].state = nullptr;
    ++slots[s.slot].generation;
    freeSlots.push_back(s.slot);
    // The last entry fills the gap in both arrays. If c is itself the last one it is written onto
    // itself, which is why its own listIndex is reset only afterwards.
    Collider* last = colliders.back();
    colliders[s.listIndex] = last;
    colliderEntries[s.listIndex] = colliderEntries.back();
    last->state_->listIndex = s.listIndex;
    colliders.pop_back();
    colliderEntries.pop_back();
    s.listIndex = -1;
    s.registered = false;
    s.dirty = true;
}

void PhysicsWorld::Impl::addBody(RigidBody& rb) {
    BodyState& b = *rb.state_;
    if (b.registered) return;
    b.world = owner->weak_from_this();
    b.host = owner;
    b.registered = true;
    b.listIndex = static_cast<int>(bodies.size());
    bodies.push_back(&rb);
    detail::BodyEntry entry;
    // Borrowed: the body state owns the Bullet body, and the entry spares the walks a detour
    // through the component.
    entry.bullet = b.body.get();
    bodyEntries.push_back(entry);
    Transform& t = rb.transform();
    btTransform pose = objectPose(t);
    b.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between these two poses, so
    // setting both lets it start without a jump.
    b.body->setInterpolationWorldTransform(pose);
    rb.watchTransform(true);
    b.scale = absolute(t.lossyScale());
    b.layer = rb.object().layer();
    b.link.kind = ObjectLink::Kind::Body;
    b.link.body = &rb;
    b.link.layer = b.layer;
    refreshParts(rb);
    b.body->setUserPointer(&b.link);
    // The body enters the Bullet world in applyBodyProps, at the next flush.
    b.propsDirty = true;
    // Colliders below may now belong to this body.
    for (Collider* c : rb.object().getComponentsInChildren<Collider>())
        if (c->state_->registered) markDirty(*c);
    structureDirty = true;
}

void PhysicsWorld::Impl::removeBody(RigidBody& rb) {
    BodyState& b = *rb.state_;
    if (!b.registered) return;
    // Its colliders become static or join a body further up at the next sync.
    while (!b.children.empty()) {
        // Detaching takes the entry off the list, which is what ends the loop. By the time the
        // collider is resolved again this body is no longer registered, so nearestBody passes over
        // it.
        Collider* c = b.children.back();
        detach(*c);
        markDirty(*c);
    }
    while (!b.triggers.empty()) {
        Collider* c = b.triggers.back();
        detach(*c);
        markDirty(*c);
    }
    if (b.inBullet) world.removeRigidBody(b.body.get());
    b.inBullet = false;
    dropNote(rb);
    rb.watchTransform(false);
    RigidBody* last = bodies.back();
    bodies[b.listIndex] = last;
    bodyEntries[b.listIndex] = bodyEntries.back();
    last->state_->listIndex = b.listIndex;
    bodies.pop_back();
    bodyEntries.pop_back();
    b.listIndex = -1;
    b.host = nullptr;
    b.registered = false;
}

void PhysicsWorld::Impl::addParticleSystem(ParticleSystem& ps) {
    if (ps.worldIndex_ >= 0) return;
    // An index of -1 stands for not registered; otherwise it is the place in particleSystems and
    // makes removal a swap with the last entry.
    ps.worldIndex_ = static_cast<int>(particleSystems.size());
    particleSystems.push_back(&ps);
}

void PhysicsWorld::Impl::removeParticleSystem(ParticleSystem& ps) {
    if (ps.worldIndex_ < 0) return;
    ParticleSystem* last = particleSystems.back();
    particleSystems[ps.worldIndex_] = last;
    last->worldIndex_ = ps.worldIndex_;
    particleSystems.pop_back();
    ps.worldIndex_ = -1;
}

// --- Impl: structure

void PhysicsWorld::Impl::markDirty(Collider& c) {
    // Both flags are needed: flushStructure returns at once while structureDirty is clear and
    // would not find the collider.
    c.state_->dirty = true;
    structureDirty = true;
}

RigidBody* PhysicsWorld::Impl::nearestBody(const SceneObject& obj) {
    // Starts at the object itself and climbs, so the closest body wins. A body that is not
    // registered is passed over, and the collider joins one further up if there is any.
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        for (const auto& comp : t->object().components())
            if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->state_->registered)
                return rb;
    return nullptr;
}

Handle<RigidBody> Collider::currentBody() const {
    // Asks the hierarchy instead of the stored body, so a change of parent shows before the next
    // flush has attached the collider anew.
    RigidBody* rb = canAttachToBody() ? PhysicsWorld::Impl::nearestBody(object()) : nullptr;
    return rb ? rb->handle<RigidBody>() : Handle<RigidBody>();
}

Collider* PhysicsWorld::Impl::liveCollider(std::uint32_t slot, std::uint32_t generation) const {
    // Gives null for a slot out of range, for an outdated generation and for a slot that is empty
    // at present.
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.collider : nullptr;
}

void PhysicsWorld::Impl::wakeStatic(Collider& c) {
    ColliderState& s = *c.state_;
    // Awake for one step so that pairs with sleeping bodies are looked at again.
    s.object->forceActivationState(ACTIVE_TAG);
    // The flag keeps a collider from being listed twice when it moves more than once before the
    // step ends.
    if (!s.awakeStatic) {
        s.awakeStatic = true;
        awakeStatics.push_back(&c);
    }
}

void PhysicsWorld::Impl::detach(Collider& c) {
    ColliderState& s = *c.state_;
    // Undoes what resolve built, whichever mode it chose. The collider is not marked dirty here; a
    // caller that wants it rebuilt does that.
    switch (s.mode) {
        case Mode::Detached:
            break;
        case Mode::Static:
        case Mode::BodyTrigger:
            // Out of the world before it is destroyed, because Bullet keeps a plain pointer to it.
            world.removeCollisionObject(s.object.get());
            s.object.reset();
            // After the simulation, step puts the listed statics back to sleep through s.object,
            // so an entry must not outlive the object.
            if (s.awakeStatic) {
                std::erase(awakeStatics, &c);
                s.awakeStatic = false;
            }
            if (s.mode == Mode::BodyTrigger) {
                auto& triggers = s.body->state_->triggers;
                std::erase(triggers, &c);
                // triggerBodies holds just the bodies with at least one trigger, each once.
                if (triggers.empty()) std::erase(triggerBodies, s.body);
            }
            break;
        case Mode::BodyChild: {
            BodyState& b = *s.body->state_;
            const int i = s.childIndex;
            // Its shape goes below: the body must not collide it a moment longer.
            if (b.body->getCollisionShape() == s.shape.get()) useShape(b, b.compound.get());
            // Bullet swaps the last child into the hole; mirror it.
            b.compound->removeChildShapeByIndex(i);
            // Removal by index leaves the compound's bounding box as it was, so it is worked out
            // again from the children that remain.
            b.compound->recalculateLocalAabb();
            // With children A, B, C, D and i = 1 the result is A, D, C. The compound, children and
            // parts must keep the same order, as childIndex is used for all three.
            b.children[i] = b.children.back();
            b.children[i]->state_->childIndex = i;
            b.children.pop_back();
            b.parts[i] = b.parts.back();
            b.parts.pop_back();
            refreshParts(*s.body);
            // Shape, inertia and surface depend on the children, so the body's properties are
            // applied again.
            b.propsDirty = true;
            b.body->activate(true);
            structureDirty = true;
            break;
        }
    }
    s.mode = Mode::Detached;
    s.body = nullptr;
    s.bodyElsewhere = false;
    s.childIndex = -1;
    // Released last, once the compound and the body no longer refer to it.
    s.shape.reset();
}

void PhysicsWorld::Impl::resolve(Collider& c) {
    ColliderState& s = *c.state_;
    detach(c);
    s.dirty = false;
    Transform& t = c.transform();
    detail::ColliderEntry& e = colliderEntries[s.listIndex];
    // Recorded before the early return below, so a collider without a usable shape is not marked
    // again at each comparison, but only once one of these fields differs.
    e.key = c.shapeKey();
    e.center = c.center;
    e.trigger = c.isTrigger;
    e.material = c.material;
    e.sharedMaterial = c.sharedMaterial;
    s.scale = absolute(t.lossyScale());
    s.trigger = c.isTrigger;
    s.layer = c.object().layer();
    s.surface = surfaceOf(c);
    s.shape = c.makeShape(s.scale);
    if (!s.shape) return;  // nothing usable; looked at again when the fields change
    RigidBody* rb = c.canAttachToBody() ? nearestBody(c.object()) : nullptr;
    s.body = rb;
    s.bodyElsewhere = rb && &rb->object() != &c.object();
    s.link = ObjectLink{};
    s.link.kind = ObjectLink::Kind::Collider;
    s.link.body = rb;
    s.link.layer = s.layer;
    // Taken after slot, layer, trigger, surface and body are settled, as partOf copies them.
    s.link.part = partOf(c);
    const btTransform pose = colliderPose(c, s.scale);
    if (!rb) {
        s.mode = Mode::Static;
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setWorldTransform(pose);
        s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                               : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK));
        s.object->setFriction(s.link.part.surface.dynamicFriction);
        s.object->setRestitution(s.link.part.surface.bounciness);
        // Set before the object is added, because the filter reads the link through this pointer
        // as soon as a pair forms and lets objects without one through.
        s.object->setUserPointer(&s.link);
        const int group = s.trigger ? detail::kStaticTrigger : detail::kStaticSolid;
        world.addCollisionObject(s.object.get(), group, detail::maskOf(group));
        wakeStatic(c);
        return;
    }
    BodyState& b = *rb->state_;
    const Transform& bt = rb->transform();
    // The collider's pose as seen from the body: with the body at x = 10 and the collider at x =
    // 12, both unrotated, the offset is x = 2.
    s.offset = objectPose(bt).inverse() * pose;
    if (s.trigger) {
        s.mode = Mode::BodyTrigger;
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setWorldTransform(b.body->getWorldTransform() * s.offset);
        s.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // The world refreshes the bounding boxes of active objects only. A sleeping trigger would
        // keep its old box after syncBodyTriggers moved it.
        s.object->forceActivationState(DISABLE_DEACTIVATION);
        s.object->setUserPointer(&s.link);
        world.addCollisionObject(s.object.get(), detail::kBodyTrigger,
                                 detail::maskOf(detail::kBodyTrigger));
        // Checked before the push, so the body is listed with its first trigger and not again with
        // later ones.
        if (b.triggers.empty()) triggerBodies.push_back(rb);
        b.triggers.push_back(&c);
    } else {
        s.mode = Mode::BodyChild;
        // Bullet appends the new child, so the present count is the index it will get.
        s.childIndex = static_cast<int>(b.children.size());
        b.compound->addChildShape(s.offset, s.shape.get());
        b.children.push_back(&c);
        b.parts.push_back(partOf(c));
        refreshParts(*rb);
        // The body may still use a lone child's shape; applyBodyProps, later in the same flush,
        // picks the right one and works out the inertia.
        b.propsDirty = true;
        b.body->activate(true);
    }
}

void PhysicsWorld::Impl::applyBodyProps(RigidBody& rb) {
    BodyState& b = *rb.state_;
    detail::BodyEntry& e = bodyEntries[b.listIndex];
    btRigidBody& body = *b.body;
    b.propsDirty = false;
    const bool kinematic = rb.isKinematic;
    // A kinematic body carries the velocity Bullet derived from its moves (a teleport with its
    // parent reads as a huge speed); a body let go starts at rest instead of being flung.
    const bool leavingKinematic = b.inBullet && e.kinematic && !kinematic;
    const int layer = rb.object().layer();
    // Group and mask are fixed when a body is added, and pairs are filtered when they form, so
    // these changes take a removal and a new addition at the end.
    if (b.inBullet && (kinematic != e.kinematic || layer != b.layer || refilterAll)) {
        world.removeRigidBody(&body);
        b.inBullet = false;
    }
    e.mass = rb.mass;
    e.drag = rb.drag;
    e.angularDrag = rb.angularDrag;
    e.dampingStep = stepDelta;
    e.useGravity = rb.useGravity;
    e.kinematic = kinematic;
    e.constraints = rb.constraints;
    // A kinematic body follows its transform, so writeBack must leave that transform alone.
    e.writesBack = !kinematic;
    b.layer = layer;
    b.link.layer = layer;

    // Comes before the mass, since the inertia below is calculated from the body's current shape.
    useShape(b, shapeFor(b));
    if (!b.parts.empty()) {
        // For readers of the Bullet body; contacts take each part's own surface.
        body.setFriction(b.parts.front().surface.dynamicFriction);
        body.setRestitution(b.parts.front().surface.bounciness);
    }
    const int flags = body.getCollisionFlags();
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Not "static" as well: Bullet then skips the kinematic velocity.
        body.setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet wakes everything touching an awake kinematic body every step, so one that
        // never slept would keep a load on a parked fork or bed awake for ever. It sleeps when
        // it has stood still for the sleeping time and wakes whenever its transform moves.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    } else {
        // Bullet takes zero mass for a static body, so a tiny floor keeps the body dynamic.
        const float mass = std::max(rb.mass.get(), 1e-4f);
        // Stands in while the body has no colliders: a mass of 2 gives 0.2 on each axis. Zero
        // inertia would keep Bullet from turning the body at all.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (b.compound->getNumChildShapes() > 0)
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(flags & ~(btCollisionObject::CF_STATIC_OBJECT |
                                         btCollisionObject::CF_KINEMATIC_OBJECT));
        // Activating alone would not do, as Bullet's ordinary state change leaves this state in
        // place.
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        if (leavingKinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        body.activate(true);
    }
    // Setting the mass changes the local inertia only; the world-space tensor is brought into line
    // here.
    body.updateInertiaTensor();
    const auto frozen = [&](RigidBodyConstraints f) {
        // The result is a factor for movement, so a frozen axis gives 0 and a free one 1. Freezing
        // just position Y yields (1, 0, 1).
        return any(rb.constraints & f) ? 0.0f : 1.0f;
    };
    body.setLinearFactor(btVector3(frozen(RigidBodyConstraints::FreezePositionX),
                                   frozen(RigidBodyConstraints::FreezePositionY),
                                   frozen(RigidBodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(frozen(RigidBodyConstraints::FreezeRotationX),
                                    frozen(RigidBodyConstraints::FreezeRotationY),
                                    frozen(RigidBodyConstraints::FreezeRotationZ)));
    body.setDamping(dampingFor(rb.drag, stepDelta), dampingFor(rb.angularDrag, stepDelta));
    // Without this flag, adding the body to the world would overwrite its gravity, even where
    // useGravity is off. The gravity is set after the mass because Bullet stores it as a force.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity && !kinematic ? toBt(owner->gravity_) : btVector3(0, 0, 0));
    if (!b.inBullet) {
        const int group = kinematic ? detail::kKinematicBody : detail::kDynamicBody;
        world.addRigidBody(&body, group, detail::maskOf(group));
        b.inBullet = true;
    }
}

btCollisionShape* PhysicsWorld::Impl::shapeFor(const BodyState& b) {
    // A lone collider sitting at the body's origin can be used directly, which spares Bullet the
    // compound. Any noticeable offset or rotation needs the compound to hold it.
    if (b.children.size() == 1) {
        const ColliderState& s = *b.children.front()->state_;
        if (isIdentity(s.offset)) return s.shape.get();
    }
    return b.compound.get();
}

void PhysicsWorld::Impl::useShape(BodyState& b, btCollisionShape* shape) {
    btRigidBody& body = *b.body;
    if (body.getCollisionShape() == shape) return;
    body.setCollisionShape(shape);
    // Outside the world the body has no broadphase proxy, so there are no pairs to clean.
    if (!b.inBullet) return;
    // The pairs' collision algorithms were made for the old shape: drop them (and their
    // manifolds); the next step makes new ones. Touching pairs carry on, as the scan compares
    // collider pairs, not manifolds.
    world.getPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), &dispatcher);
    // The new shape has other bounds, and the step would not refresh them for a sleeping body.
    world.updateSingleAabb(&body);
}

PhysicsMaterial PhysicsWorld::Impl::surfaceOf(const Collider& c) const {
    // A shared name found in the library wins over the collider's own material. An unknown name is
    // logged and falls back to the own one, on each rebuild of the collider.
    if (c.sharedMaterial->empty()) return c.material->clamped();
    if (const PhysicsMaterial* m = owner->materials().find(c.sharedMaterial.get())) return *m;
    owner->engine().log().error("Collider on '" + c.object().path() + "': no physics material \"" +
                                c.sharedMaterial.get() + "\" in " + PhysicsMaterialLibrary::kFile +
                                "; its own material instead");
    return c.material->clamped();
}

void PhysicsWorld::Impl::flushStructure() {
    if (!structureDirty) return;
    structureDirty = false;
    if (refilterAll) {
        // The layer matrix changed: every object is filtered again from scratch.
        for (Collider* c : colliders)
            c->state_->dirty = true;
        for (RigidBody* rb : bodies)
            rb->state_->propsDirty = true;
    }
    // Colliders come first, as they fill the child lists from which the bodies take shape, inertia
    // and surface.
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->state_->dirty) resolve(*colliders[i]);
    for (RigidBody* rb : bodies)
        if (rb->state_->propsDirty) applyBodyProps(*rb);
    // Cleared between the passes, or bodies marked again would be taken out of the world and added
    // a second time.
    refilterAll = false;
    // Resolving may have marked bodies again (children changed) after their turn.
    for (RigidBody* rb : bodies)
        if (rb->state_->propsDirty) applyBodyProps(*rb);
    // Detaching a body's child sets the flag again during the work above; that work is done by
    // now.
    structureDirty = false;
}

// --- Impl: the step

void PhysicsWorld::Impl::runListeners(bool pre) {
    if (listeners.empty()) return;
    ++listenerWalks;
    // Goes by index because a listener may add others and move the vector's storage. Ones added
    // meanwhile are at the end and are still reached in the same walk.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        std::shared_ptr<Listener> l = listeners[i];
        if (l->pre == pre && !l->removed && l->fn) l->fn();
    }
    // Walks can nest, so removed listeners are erased when the outermost one ends.
    if (--listenerWalks == 0) std::erase_if(listeners, [](const auto& l) { return l->removed; });
}

void PhysicsWorld::Impl::step(float dt) {
    stepDelta = dt;
    // First of all, so that what these listeners change is picked up by the syncs and counts in
    // this step.
    runListeners(true);
    syncBodies(dt);
    syncColliders();
    flushStructure();
    // Bullet detects collisions before it moves the bodies, so triggers are placed at the poses
    // the bodies have now.
    syncBodyTriggers();
    // Zero substeps makes Bullet advance by exactly dt in one go, without saving up time or
    // interpolating.
    world.stepSimulation(dt, 0, dt);
    // Transforms are brought up to date before messages and late listeners run, so these see the
    // poses after the step.
    writeBack();
    collectPairs();
    // Statics added or moved before this step have had their look at sleeping bodies (and the
    // scan above saw them awake, so it read their manifolds afresh).
    for (Collider* c : awakeStatics) {
        c->state_->awakeStatic = false;
        c->state_->object->forceActivationState(ISLAND_SLEEPING);
    }
    awakeStatics.clear();
    stepParticles(dt);
    deliver();
    runListeners(false);
}

// --- Impl: change notes

template <class T>
void PhysicsWorld::Impl::addNote(std::vector<T*>& list, T& item, std::uint8_t what) {
    auto& s = *item.state_;
    // Nothing pending means not listed yet, so an item appears once however often it changes. A
    // move followed by a layer change gives one entry with both bits.
    if (s.pending == 0) {
        s.noteIndex = static_cast<int>(list.size());
        list.push_back(&item);
    }
    s.pending |= what;
}

template <class T>
void PhysicsWorld::Impl::removeNote(std::vector<T*>& list, T& item) {
    auto& s = *item.state_;
    // Not listed, so nothing to drop. Otherwise the last note fills the gap, and the index is
    // cleared at the end in case the item was that last one.
    if (s.noteIndex < 0) return;
    T* last = list.back();
    list[s.noteIndex] = last;
    last->state_->noteIndex = s.noteIndex;
    list.pop_back();
    s.pending = 0;
    s.noteIndex = -1;
}

template <class T>
void PhysicsWorld::Impl::takeNotes(std::vector<T*>& notes, std::vector<T*>& taken) {
    // Expects taken to be empty, which the callers see to by clearing it after use. Swapping keeps
    // both buffers' storage for later steps.
    taken.swap(notes);
    // Puts the notes in registration order, so the work does not depend on the order in which
    // things were changed.
    std::sort(taken.begin(), taken.end(),
              [](const T* a, const T* b) { return a->state_->listIndex < b->state_->listIndex; });
}

template <class T>
std::uint8_t PhysicsWorld::Impl::takePending(T& item) {
    auto& s = *item.state_;
    const std::uint8_t what = s.pending;
    // Clearing both lets the item be noted afresh from now on.
    s.pending = 0;
    s.noteIndex = -1;
    return what;
}

void PhysicsWorld::Impl::noteBody(RigidBody& rb, std::uint8_t what) {
    addNote(bodyNotes, rb, what);
}

void PhysicsWorld::Impl::noteCollider(Collider& c, std::uint8_t what) {
    addNote(colliderNotes, c, what);
}

void PhysicsWorld::Impl::dropNote(RigidBody& rb) {
    removeNote(bodyNotes, rb);
}

void PhysicsWorld::Impl::dropNote(Collider& c) {
    removeNote(colliderNotes, c);
}

void RigidBody::transformChanged(const Transform&) {
    PhysicsWorld* host = state_->host;
    // The pose writeBack has just stored is Bullet's own. Noting it would feed it back at the next
    // step and wake the body each time.
    if (host && host->impl_->writingBack != this) host->impl_->noteBody(*this, detail::kMoved);
}

void RigidBody::layerChanged() {
    if (PhysicsWorld* host = state_->host) host->impl_->noteBody(*this, detail::kLayer);
}

void Collider::transformChanged(const Transform& changed) {
    ColliderState& s = *state_;
    // A collider to be rebuilt is placed afresh anyway; one moving with a body keeps its offset
    // when the body or something above it moves (the body follows that).
    if (!s.host || s.dirty) return;
    if (s.body && s.body->transform().isChildOf(changed)) return;
    s.host->impl_->noteCollider(*this, detail::kMoved);
}

void Collider::layerChanged() {
    if (state_->host) state_->host->impl_->noteCollider(*this, detail::kLayer);
}

// --- Impl: the step's checks

void PhysicsWorld::Impl::syncBodies(float dt) {
    // The fields are watched: after a write to one (or a new step length, which the damping
    // depends on) every body's are compared with what was applied. The velocities going into
    // the step are kept for the collision messages.
    const std::uint64_t writes = detail::BodyFieldWatch::count();
    const bool compare = writes != bodyFieldWritesSeen || dt != dampedStep;
    bodyFieldWritesSeen = writes;
    dampedStep = dt;
    const std::size_t n = bodies.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            if (compare) __builtin_prefetch(&bodies[i + kAhead]->mass);
            if (bodyEntries[i + kAhead].moving)
                __builtin_prefetch(bodyEntries[i + kAhead].bullet->getLinearVelocity().m_floats);
        }
        detail::BodyEntry& e = bodyEntries[i];
        if (compare) {
            const RigidBody& rb = *bodies[i];
            if (rb.mass != e.mass || rb.drag != e.drag || rb.angularDrag != e.angularDrag ||
                rb.useGravity != e.useGravity || rb.isKinematic != e.kinematic ||
                rb.constraints != e.constraints || dt != e.dampingStep) {
                rb.state_->propsDirty = true;
                structureDirty = true;
            }
        }
        // The moving flag dates from the last write-back, while isActive is the state now; a body
        // woken in between shows only in the latter.
        if (!e.moving && !e.bullet->isActive()) {
            e.linearBefore.setZero();
            e.angularBefore.setZero();
            continue;
        }
        e.linearBefore = e.bullet->getLinearVelocity();
        e.angularBefore = e.bullet->getAngularVelocity();
    }
    // Poses and layers: only what the watch noted.
    if (bodyNotes.empty()) return;
    takeNotes(bodyNotes, bodyNotesTaken);
    for (RigidBody* rb : bodyNotesTaken) {
        BodyState& b = *rb->state_;
        const std::uint8_t what = takePending(*rb);
        // A layer changed and set back before the step needs no work.
        if ((what & detail::kLayer) && rb->object().layer() != b.layer) {
            b.propsDirty = true;
            structureDirty = true;
        }
        if (!(what & detail::kMoved)) continue;
        // Moved by code (or, for a kinematic body, simply moved): take the transform's pose.
        Transform& t = rb->transform();
        const btTransform pose = objectPose(t);
        b.body->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose so that Bullet sees a movement: 0.1
        // units in a 0.02 step gives a speed of 5. For a dynamic body the change is a plain jump
        // without velocity.
        if (!rb->isKinematic) b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
        const Vector3 scale = absolute(t.lossyScale());
        // The scale is built into the shapes and offsets, so the colliders must be made again; a
        // mere move leaves them as they are.
        if (!(scale == b.scale)) {
            b.scale = scale;
            for (Collider* c : b.children)
                markDirty(*c);
            for (Collider* c : b.triggers)
                markDirty(*c);
        }
    }
    bodyNotesTaken.clear();
}

void PhysicsWorld::Impl::syncColliders() {
    // Fields: only after some collider field was written since the last look (the fields are
    // watched), every collider's compared with what it was built from (marking one to be
    // rebuilt again does no harm).
    const std::uint64_t writes = detail::ColliderFieldWatch::count();
    // With no write since the last look the count is zero and the comparison is skipped
    // altogether.
    const std::size_t n = writes != fieldWritesSeen ? colliders.size() : 0;
    fieldWritesSeen = writes;
    for (std::size_t i = 0; i < n; ++i) {
        // A walk over scattered objects: ask for the next ones early (the fields and the
        // derived type's shape fields after them).
        if (i + kAhead < n) {
            const char* next = reinterpret_cast<const char*>(colliders[i + kAhead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        Collider* c = colliders[i];
        const detail::ColliderEntry& e = colliderEntries[i];
        if (c->isTrigger != e.trigger || !(c->center.get() == e.center) ||
            !(c->shapeKey() == e.key) || !(c->material.get() == e.material) ||
            c->sharedMaterial.get() != e.sharedMaterial)
            markDirty(*c);
    }
    if (colliderNotes.empty()) return;
    takeNotes(colliderNotes, colliderNotesTaken);
    for (Collider* c : colliderNotesTaken) {
        ColliderState& s = *c->state_;
        // Taken even if the collider is then skipped, or it would still count as noted and later
        // changes would not be listed.
        const std::uint8_t what = takePending(*c);
        // The coming rebuild reads pose, layer and scale anyway.
        if (s.dirty) continue;
        if ((what & detail::kLayer) && c->object().layer() != s.layer) {
            markDirty(*c);
            continue;
        }
        if (!(what & detail::kMoved) || s.mode == Mode::Detached) continue;
        Transform& t = c->transform();
        if (s.mode == Mode::Static) {
            // A static collider that now has a body above it changes its mode, and a new scale
            // needs a new shape; both take a rebuild. Otherwise the object is simply moved.
            if ((c->canAttachToBody() && nearestBody(c->object())) ||
                !(absolute(t.lossyScale()) == s.scale)) {
                markDirty(*c);
                continue;
            }
            s.object->setWorldTransform(colliderPose(*c, s.scale));
            // The static object may be asleep, in which case the step would leave its bounding box
            // at the old place.
            world.updateSingleAabb(s.object.get());
            wakeStatic(*c);
            continue;
        }
        // It moved to another body, or out from under one, or was scaled: the offset alone cannot
        // express that.
        if (nearestBody(c->object()) != s.body || !(absolute(t.lossyScale()) == s.scale)) {
            markDirty(*c);
            continue;
        }
        // Moved relative to its body (an arm of a machine): a new offset.
        const Transform& bt = s.body->transform();
        s.offset = objectPose(bt).inverse() * colliderPose(*c, s.scale);
        // A trigger needs nothing more, as syncBodyTriggers applies the new offset later in this
        // step.
        if (s.mode == Mode::BodyChild) {
            BodyState& b = *s.body->state_;
            b.compound->updateChildTransform(s.childIndex, s.offset, true);
            // Off the body's origin now (or back on it): the compound, or the shape alone.
            useShape(b, shapeFor(b));
            b.body->activate(true);
        }
    }
    colliderNotesTaken.clear();
}

void PhysicsWorld::Impl::syncBodyTriggers() {
    // Bullet does not tie these objects to the body, so each is placed by hand: a body at x = 10
    // and an offset of 2 put it at x = 12.
    for (RigidBody* rb : triggerBodies) {
        BodyState& b = *rb->state_;
        const btTransform& pose = b.body->getWorldTransform();
        for (Collider* c : b.triggers)
            c->state_->object->setWorldTransform(pose * c->state_->offset);
    }
}

void PhysicsWorld::Impl::writeBack() {
    const std::size_t n = bodies.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::BodyEntry& e = bodyEntries[i];
        if (!e.writesBack) continue;
        // A body that fell asleep in this step still moved in it.
        const bool active = e.bullet->isActive();
        if (!active && !e.moving) continue;
        // Keeps the state for the next step: a body falling asleep is written once more, then
        // skipped until it is active again.
        e.moving = active;
        RigidBody* rb = bodies[i];
        const btTransform& w = e.bullet->getWorldTransform();
        // Silences the callback of this body alone; bodies and colliders below it still hear of
        // the move.
        writingBack = rb;
        rb->transform().setPositionAndRotation(fromBt(w.getOrigin()), fromBt(w.getRotation()));
        writingBack = nullptr;
        // A body above it written back just before: this one's pose is Bullet's all the same.
        BodyState& b = *rb->state_;
        if (b.pending & detail::kMoved) {
            b.pending &= ~detail::kMoved;
            // Only the move is cancelled; a pending layer change keeps its place in the list.
            if (b.pending == 0) dropNote(*rb);
        }
    }
}

void PhysicsWorld::Impl::stepParticles(float dt) {
    // Hits are gathered afresh for each step.
    particleHits.clear();
    for (std::size_t i = 0; i < particleSystems.size(); ++i)
        particleSystems[i]->simulate(*owner, dt);
}

void PhysicsWorld::Impl::particleHit(ParticleSystem& ps, Collider& hit) {
    // Names the collider by slot and generation, so a hit on one removed in the meantime can be
    // told from a hit on the slot's next owner.
    particleHits.push_back(
        ParticleHitMessage{ps.handle<ParticleSystem>(), hit.state_->slot, hit.state_->generation});
}

}  // namespace sc
