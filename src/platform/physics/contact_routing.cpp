// Contact routing: which collider pairs touch after a step, what changed since the last one,
// and delivering the messages to the receivers.
#include <span>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_receiver.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace sc {

using detail::BodyState;
using detail::fromBt;
using detail::ObjectLink;
using detail::toBt;

namespace {

// The object or an ancestor is to be destroyed at the end of the frame.
bool doomed(const SceneObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (t->object().isDestroyed()) return true;
    return false;
}

}  // namespace

Vector3 PhysicsWorld::Impl::relativeVelocity(const Collider& self, const Collider& other,
                                             Vector3 point, bool before) const {
    auto velocity = [&](const Collider& c) {
        const RigidBody* rb = c.state_->body;
        if (!rb) return btVector3(0, 0, 0);
        const BodyState& b = *rb->state_;
        const btVector3 arm = toBt(point) - b.body->getCenterOfMassPosition();
        if (!before) return b.body->getVelocityInLocalPoint(arm);
        const detail::BodyEntry& e = bodyEntries[b.listIndex];
        return e.linearBefore + e.angularBefore.cross(arm);
    };
    return fromBt(velocity(other) - velocity(self));
}

int PhysicsWorld::Impl::readManifold(const btPersistentManifold& mf,
                                     detail::TouchingPair* out) const {
    const int points = mf.getNumContacts();
    if (points == 0) return 0;
    const ObjectLink* l0 = detail::linkOf(mf.getBody0());
    const ObjectLink* l1 = detail::linkOf(mf.getBody1());
    if (!l0 || !l1) return 0;
    // Between two single colliders (or bodies of one) one point settles the pair.
    auto one = [](const ObjectLink* l) {
        return l->kind == ObjectLink::Kind::Collider || l->partCount == 1;
    };
    const bool single = one(l0) && one(l1);
    int count = 0;
    for (int p = 0; p < points; ++p) {
        const btManifoldPoint& pt = mf.getContactPoint(p);
        if (pt.getDistance() > kContactSlop) continue;
        const detail::Part* p0 = l0->partAt(pt.m_index0);
        const detail::Part* p1 = l1->partAt(pt.m_index1);
        if (!p0 || !p1) continue;
        // Bodies collide on the body object's layer; each part still answers for its own.
        if (!((layerMasks[p0->layer] >> p1->layer) & 1u)) continue;
        const std::uint64_t key = detail::pairKey(p0->slot, p1->slot);
        bool seen = false;
        for (int k = 0; k < count && !seen; ++k)
            seen = out[k].key == key;
        if (seen) continue;
        detail::TouchingPair& pair = out[count++];
        const bool zeroIsA = p0->slot < p1->slot;
        pair.key = key;
        pair.genA = zeroIsA ? p0->generation : p1->generation;
        pair.genB = zeroIsA ? p1->generation : p0->generation;
        pair.trigger = p0->trigger || p1->trigger;
        // Bullet's normal points from body1 towards body0.
        pair.point = fromBt(pt.getPositionWorldOnB());
        pair.normal = fromBt(zeroIsA ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
        if (single) break;
    }
    return count;
}

void PhysicsWorld::Impl::collectPairs() {
    messages.clear();
    const std::int64_t scan = ++scans;
    auto push = [&](Message::Kind kind, const detail::PairName& p, Vector3 point = {},
                    Vector3 normal = {}) {
        Message msg{kind, p.slotA(), p.genA, p.slotB(), p.genB, point, normal, {}};
        if (kind == Message::Kind::CollisionEnter || kind == Message::Kind::CollisionExit) {
            // How they met going into the step, or how they part now.
            const Collider* a = liveCollider(msg.slotA, msg.genA);
            const Collider* b = liveCollider(msg.slotB, msg.genB);
            if (a && b)
                msg.relativeVelocity =
                    relativeVelocity(*a, *b, point, kind == Message::Kind::CollisionEnter);
        }
        messages.push_back(msg);
    };
    std::size_t stamped = 0;  // table entries seen in this scan
    // One touching pair seen in this scan (perhaps again, through another manifold); where it
    // sits in the table.
    auto see = [&](const detail::TouchingPair& p) -> std::uint32_t {
        bool made = false;
        const std::uint32_t at = pairs.touch(p.key, made);
        detail::TouchingPair& entry = pairs.pairs()[at];
        std::int64_t& seen = pairs.seen(at);
        if (!made && seen == scan) return at;
        ++stamped;
        // A pair whose collider left since (a new generation) ended silently: this is another.
        const bool continues =
            !made && seen == scan - 1 && entry.genA == p.genA && entry.genB == p.genB;
        if (continues && entry.trigger != p.trigger) {
            // The trigger flag changed: the old kind of contact ends, the new one begins.
            push(entry.trigger ? Message::Kind::TriggerExit : Message::Kind::CollisionExit, entry,
                 entry.point, entry.normal);
        }
        const bool stays = continues && entry.trigger == p.trigger;
        entry = p;
        seen = scan;
        if (!stays)
            push(p.trigger ? Message::Kind::TriggerEnter : Message::Kind::CollisionEnter, p,
                 p.point, p.normal);
        else if (p.trigger)
            push(Message::Kind::TriggerStay, p);
        return at;
    };

    const int manifolds = dispatcher.getNumManifolds();
    btPersistentManifold** all = dispatcher.getInternalManifoldPointer();
    auto& notes = dispatcher.notes();
    if (notes.size() != static_cast<std::size_t>(manifolds)) {
        // Out of step with Bullet's list (should not happen): start the notes afresh.
        notes.assign(manifolds, detail::ManifoldNote{});
        for (int m = 0; m < manifolds; ++m)
            notes[m] = detail::ManifoldNote::fresh(all[m]);
    }
    for (int m = 0; m < manifolds; ++m) {
        detail::ManifoldNote& note = notes[m];
        if (note.manifold != all[m]) note = detail::ManifoldNote::fresh(all[m]);
        // Two objects asleep now and at the last read: Bullet has not touched the manifold.
        const bool asleep = !note.body0->isActive() && !note.body1->isActive();
        if (!(asleep && note.asleep && note.known)) {
            detail::TouchingPair read[4];
            note.count = static_cast<std::uint8_t>(readManifold(*all[m], read));
            note.known = true;
            note.asleep = asleep;
            for (int k = 0; k < note.count; ++k) {
                note.pairs[k] = read[k];
                note.at[k] = see(read[k]);
            }
            note.layout = pairs.layout();
            continue;
        }
        // Its pairs as they were, touching still: where they were last while no entry has
        // been erased since (else found again).
        const bool placed = note.layout == pairs.layout();
        auto& table = pairs.pairs();
        for (int k = 0; k < note.count; ++k) {
            const detail::PairName& p = note.pairs[k];
            const std::uint32_t at = note.at[k];
            if (placed || (at < table.size() && static_cast<detail::PairName&>(table[at]) == p)) {
                std::int64_t& seen = pairs.seen(at);
                if (seen == scan) continue;
                if (seen == scan - 1) {
                    seen = scan;
                    ++stamped;
                    if (p.trigger) push(Message::Kind::TriggerStay, p);
                    continue;
                }
            }
            // Not where it was: found again, with the contact the table kept for it.
            detail::TouchingPair again;
            static_cast<detail::PairName&>(again) = p;
            if (const detail::TouchingPair* kept = pairs.find(p.key)) {
                again.point = kept->point;
                again.normal = kept->normal;
            }
            note.at[k] = see(again);
        }
        note.layout = pairs.layout();
    }

    // Pairs not seen in this scan have ended; those whose collider left end silently. When
    // every entry was seen there is nothing to look for.
    if (stamped == pairs.size()) return;
    auto& table = pairs.pairs();
    for (std::size_t i = table.size(); i-- > 0;) {
        const detail::TouchingPair p = table[i];
        if (pairs.seen(i) == scan) continue;
        if (liveCollider(p.slotA(), p.genA) && liveCollider(p.slotB(), p.genB))
            push(p.trigger ? Message::Kind::TriggerExit : Message::Kind::CollisionExit, p, p.point,
                 p.normal);
        pairs.erase(i);
    }
}

void PhysicsWorld::Impl::deliver() {
    // Messages name colliders all over memory: ask early for what the next ones will read,
    // in stages (the second follows pointers the first brought in): the colliders' states
    // (receivers, the lifecycle check), then their first receivers. The slots hold the state,
    // so the collider itself is not read while nothing changes.
    auto ahead = [&](std::size_t i, int stage) {
        if (i >= messages.size()) return;
        for (std::uint32_t slot : {messages[i].slotA, messages[i].slotB}) {
            const detail::ColliderState* s = slots[slot].state;
            if (!s) continue;
            if (stage == 0)
                __builtin_prefetch(&s->clearAt);
            else if (const Component* r = s->receivers.first())
                __builtin_prefetch(r);
        }
    };
    Engine& engine = owner->engine();
    // Registered and not on its way out at the current lifecycle count: nothing can have
    // changed that while the count stays (see Engine::lifecycleCount).
    auto clear = [&](Collider& c, detail::ColliderState& s) {
        const std::uint64_t now = engine.lifecycleCount();
        if (s.clearAt == now) return true;
        if (doomed(c.object())) return false;
        s.clearAt = now;
        return true;
    };
    for (std::size_t i = 0; i < messages.size(); ++i) {
        ahead(i + 6, 0);
        ahead(i + 3, 1);
        const Message m = messages[i];
        for (int side = 0; side < 2; ++side) {
            const std::uint32_t selfSlot = side ? m.slotB : m.slotA;
            const std::uint32_t selfGen = side ? m.genB : m.genA;
            const std::uint32_t otherSlot = side ? m.slotA : m.slotB;
            const std::uint32_t otherGen = side ? m.genA : m.genB;
            Collider* self = liveCollider(selfSlot, selfGen);
            Collider* other = liveCollider(otherSlot, otherGen);
            if (!self || !other) continue;
            detail::ColliderState& selfState = *slots[selfSlot].state;
            detail::ColliderState& otherState = *slots[otherSlot].state;
            // Receivers on the collider's object, then on its body's object when different.
            const std::uint64_t count = engine.lifecycleCount();
            const auto own = selfState.receivers.get(*self, count);
            RigidBody* rb = selfState.body;
            const auto onBody = selfState.bodyElsewhere
                                    ? rb->state_->receivers.get(*rb, count)
                                    : std::span<const detail::ReceiverCache::Entry>();
            if (own.empty() && onBody.empty()) continue;
            // Both still there and not on their way out; checked again after every callback
            // that moved the lifecycle count (the pointers are compared before they are read).
            if (!clear(*self, selfState) || !clear(*other, otherState)) continue;
            std::uint64_t checkedAt = engine.lifecycleCount();
            auto valid = [&] {
                const std::uint64_t now = engine.lifecycleCount();
                if (now == checkedAt) return true;
                if (liveCollider(selfSlot, selfGen) != self ||
                    liveCollider(otherSlot, otherGen) != other || !clear(*self, selfState) ||
                    !clear(*other, otherState))
                    return false;
                checkedAt = now;
                return true;
            };
            Collision col;
            const bool solid =
                m.kind == Message::Kind::CollisionEnter || m.kind == Message::Kind::CollisionExit;
            if (solid) {
                col.collider = other->handle<Collider>();
                if (RigidBody* otherBody = other->state_->body)
                    col.body = otherBody->handle<RigidBody>();
                col.point = m.point;
                col.normal = side ? -m.normal : m.normal;
                col.relativeVelocity = side ? -m.relativeVelocity : m.relativeVelocity;
            }
            auto call = [&](ContactReceiver& r) {
                switch (m.kind) {
                    case Message::Kind::TriggerEnter:
                        r.onTriggerEnter(*other);
                        break;
                    case Message::Kind::TriggerStay:
                        r.onTriggerStay(*other);
                        break;
                    case Message::Kind::TriggerExit:
                        r.onTriggerExit(*other);
                        break;
                    case Message::Kind::CollisionEnter:
                        r.onCollisionEnter(col);
                        break;
                    case Message::Kind::CollisionExit:
                        r.onCollisionExit(col);
                        break;
                }
            };
            auto walk = [&](std::span<const detail::ReceiverCache::Entry> entries) {
                for (std::size_t k = 0; k < entries.size(); ++k) {
                    const auto e = entries[k];
                    if (!e.component->isActiveAndEnabled() || e.component->isDestroyed()) continue;
                    call(*e.receiver);
                    if (!valid()) return false;
                }
                return true;
            };
            if (walk(own)) walk(onBody);
        }
    }
    for (std::size_t i = 0; i < particleHits.size(); ++i) {
        const ParticleHitMessage hit = particleHits[i];
        for (int side = 0; side < 2; ++side) {
            auto valid = [&] {
                ParticleSystem* ps = hit.system.get();
                Collider* c = liveCollider(hit.slot, hit.generation);
                return ps && c && !doomed(ps->object()) && !doomed(c->object());
            };
            if (!valid()) break;
            ParticleSystem& ps = *hit.system.get();
            Collider& c = *liveCollider(hit.slot, hit.generation);
            SceneObject& target = side ? c.object() : ps.object();
            SceneObject& other = side ? ps.object() : c.object();
            // Not every step and not every pair: a plain walk of the components will do.
            const auto& comps = target.components();
            for (std::size_t k = 0; k < comps.size() && valid(); ++k) {
                Component* comp = comps[k].get();
                auto* r = dynamic_cast<ContactReceiver*>(comp);
                if (r && comp->isActiveAndEnabled() && !comp->isDestroyed())
                    r->onParticleCollision(other);
            }
        }
    }
}

}  // namespace sc
