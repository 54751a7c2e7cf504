/*
 * Runs a claw as a small state machine polled each frame. The state lies in holdObject,
 * raycastDelay and grabbed_Object, which is first the candidate and then the load. An update
 * searches first, then reads the button, then poses the jaws, so wood found this frame can be
 * taken in the same frame if the button is already down. Release starts a timed pause that keeps
 * the search off.
 */
#include "machines/grab_release.h"

#include <cstdint>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sitecrew {

namespace {

void show(const sc::Handle<sc::SceneObject>& object, bool on) {
    if (sc::SceneObject* o = object.get()) o->setActive(on);
}

// What the ray found: the body the collider moves with, else the collider's own object.
sc::SceneObject* hitObject(sc::Collider& c) {
    // Wood built from several child colliders thus counts as one object, and the tag is read from
    // the object that carries the body.
    if (sc::RigidBody* body = c.attachedBody().get()) return &body->object();
    return &c.object();
}

void setKinematic(sc::SceneObject& o, bool on) {
    if (sc::RigidBody* body = o.getComponent<sc::RigidBody>()) body->isKinematic = on;
}

}  // namespace

void GrabRelease::start() {
    if (!raycastPosition)
        engine().log().error("GrabRelease on " + object().path() +
                             " has no raycastPosition: the claw cannot look for wood");
}

void GrabRelease::update() {
    if (!holdObject && !raycastDelay) search();

    const bool held = engine().input().button(kGrabButton);
    // If the held object is destroyed while the button is down, neither branch runs; holdObject
    // stays set until the button is let go and release() clears it.
    if (held && grabbed_Object) {
        if (!holdObject) take();
        setJaws(true);
    } else if (!held && holdObject) {
        release();
    }
    if (!holdObject) setJaws(false);
}

void GrabRelease::search() {
    // A candidate destroyed meanwhile is no candidate: its button must not outlive it.
    if (!grabbed_Object) show(grabButton, false);
    sc::Transform* origin = raycastPosition.get();
    if (!origin) return;
    // The default mask of -1 converts to an unsigned value with all 32 bits set, so no layer is
    // filtered out.
    auto hit = engine().module<sc::PhysicsWorld>().raycast(origin->position(), -origin->up(),
                                                           static_cast<float>(maxRayDistance),
                                                           static_cast<std::uint32_t>(layerMask));
    sc::Collider* collider = hit ? hit->collider.get() : nullptr;
    if (!collider) {
        dropCandidate();
        return;
    }
    sc::SceneObject* found = hitObject(*collider);
    // Anything else under the claw (the ground between two logs) keeps the candidate.
    if (!found->compareTag(kWoodTag)) return;
    // Moving straight from one log to another swaps the candidate: the old one is dropped, then
    // the button is shown again for the new one.
    if (grabbed_Object && grabbed_Object.get() != found) dropCandidate();
    if (!grabbed_Object) {
        show(grabButton, true);
        grabbed_Object = found->handle();
    }
}

void GrabRelease::dropCandidate() {
    if (!grabbed_Object) return;
    show(grabButton, false);
    grabbed_Object.reset();
}

// Needs a live grabbed_Object, which update() checks just before the call; the pointer is not
// tested here.
void GrabRelease::take() {
    sc::SceneObject* o = grabbed_Object.get();
    holdObject = true;
    // Kinematic first, so that physics does not drive the body while it follows the claw.
    setKinematic(*o, true);
    o->transform().setParent(&transform());
    o->transform().setLocalPosition({0, 0, 0});
    o->transform().setLocalEulerAngles({90, 90, 0});
}

void GrabRelease::release() {
    holdObject = false;
    // The object may be gone by now; the flags, the button and the pause are handled either way.
    if (sc::SceneObject* o = grabbed_Object.get()) {
        setKinematic(*o, false);
        o->transform().setParent(nullptr);
    }
    grabbed_Object.reset();
    show(grabButton, false);
    startSequence(DelayForRaycast());
}

void GrabRelease::setJaws(bool closed) {
    if (sc::Transform* left = holderLeft.get())
        left->setLocalEulerAngles(closed ? holderLeftClose : holderLeftOpen);
    if (sc::Transform* right = holderRight.get())
        right->setLocalEulerAngles(closed ? holderRightClose : holderRightOpen);
}

void GrabRelease::onDisable() {
    // Deactivating the object ends the pause's timed step before it could clear the flag; the
    // claw would never search again.
    if (!object().activeInHierarchy()) raycastDelay = false;
}

sc::Sequence GrabRelease::DelayForRaycast() {
    raycastDelay = true;
    co_await sc::WaitSeconds{kRaycastPause};
    raycastDelay = false;
}

}  // namespace sitecrew
