#pragma once
// What the physics tests share: the scene types (registered once, before any App is made), a
// ContactProbe component that writes every contact message it hears to one event list, and a
// run with one physics step per frame.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/app.h"
#include "platform/data/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_receiver.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "scene_fixture.h"

namespace sc::testing {

struct ContactEvent {
    std::string receiver;  // the probe's object
    std::string kind;      // "trigger enter", "collision exit", "particle", ...
    std::string other;     // the other collider's object (the other object for particles)
    std::int64_t step;
    Vector3 normal, relativeVelocity;  // collisions only
};

inline std::vector<ContactEvent>& contactEvents() {
    static std::vector<ContactEvent> events;
    return events;
}

class ContactProbe : public Component, public ContactReceiver {
public:
    bool destroyOtherOnEnter = false;
    bool destroySelfOnEnter = false;

    void onTriggerEnter(Collider& other) override {
        note("trigger enter", other.object());
        if (destroyOtherOnEnter) engine().destroy(other.object());
        if (destroySelfOnEnter) engine().destroy(object());
    }
    void onTriggerStay(Collider& other) override { note("trigger stay", other.object()); }
    void onTriggerExit(Collider& other) override { note("trigger exit", other.object()); }
    void onCollisionEnter(const Collision& c) override {
        note("collision enter", c.collider->object(), &c);
    }
    void onCollisionExit(const Collision& c) override {
        note("collision exit", c.collider->object(), &c);
    }
    void onParticleCollision(SceneObject& other) override { note("particle", other); }

private:
    void note(const char* kind, const SceneObject& other, const Collision* c = nullptr) {
        const PhysicsWorld* w = engine().findModule<PhysicsWorld>();
        contactEvents().push_back({object().name(), kind, other.name(), w ? w->stepCount() : -1,
                                   c ? c->normal : Vector3(), c ? c->relativeVelocity : Vector3()});
    }
};

inline void registerPhysicsTestTypes() {
    TypeRegistry::instance()
        .component<ContactProbe>("ContactProbe")
        .field("destroyOtherOnEnter", &ContactProbe::destroyOtherOnEnter)
        .field("destroySelfOnEnter", &ContactProbe::destroySelfOnEnter);
}

inline const bool kPhysicsTestTypes = [] {
    App::addTypeRegistration(&registerPhysicsTypes);
    App::addTypeRegistration(&registerPhysicsTestTypes);
    return true;
}();

// The kinds of message `receiver` heard from `other`, in order, repeats of "trigger stay"
// folded into one (so a pass through a trigger reads enter, stay, exit).
inline std::vector<std::string> heard(std::string_view receiver, std::string_view other) {
    std::vector<std::string> out;
    for (const ContactEvent& e : contactEvents())
        if (e.receiver == receiver && e.other == other &&
            !(e.kind == "trigger stay" && !out.empty() && out.back() == "trigger stay"))
            out.push_back(e.kind);
    return out;
}

inline int countHeard(std::string_view receiver, std::string_view kind) {
    return static_cast<int>(std::count_if(
        contactEvents().begin(), contactEvents().end(),
        [&](const ContactEvent& e) { return e.receiver == receiver && e.kind == kind; }));
}

// A run whose frames are one physics step each (0.02 s).
class PhysicsRun : public TestRun {
public:
    PhysicsRun() : TestRun(stepPerFrame()) { contactEvents().clear(); }
    PhysicsWorld& world() { return engine().module<PhysicsWorld>(); }
    Transform& transform(std::string_view path) { return find(path)->transform(); }

private:
    static Options stepPerFrame() {
        Options o;
        o.dt = 0.02;
        return o;
    }
};

}  // namespace sc::testing
