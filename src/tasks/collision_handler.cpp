/*
 * A set of vehicle actions: turning parts, showing or hiding objects, stopping the vehicle and
 * passing on level progress. Quick actions take effect within the call, part rotations are handed
 * to the tween module, and longer ones start as sequences through run(). Shared helpers look up
 * the part or component first, and when it is absent they log an error naming it and the skipped
 * step, so one incomplete vehicle does not halt the level.
 */
#include "tasks/collision_handler.h"

#include <string>

#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/sound/audio_source.h"
#include "platform/tween/tweens.h"
#include "platform/vehicle/driving_component.h"
#include "tasks/arrow_look_at.h"
#include "tasks/level_arrow.h"
#include "tasks/vehicle_hand_over.h"

namespace sitecrew {

void CollisionHandler::start() {
    // Designers may nest a vehicle under a level object; it must still move on its own.
    transform().setParent(nullptr, true);
}

// The message includes the object's path, which tells apart several vehicles carrying this same
// component.
void CollisionHandler::reportMissing(std::string_view what, std::string_view step) const {
    engine().log().error("CollisionHandler on '" + object().path() + "': " + std::string(what) +
                         " is missing, " + std::string(step) + " skipped");
}

void CollisionHandler::run(sc::Sequence seq) {
    startSequence(std::move(seq));
}

// Returns null after logging, so callers only need to test the result; `step` is the action named
// in the log.
sc::DrivingComponent* CollisionHandler::ownVehicle(std::string_view step) const {
    auto* vehicle = getComponent<sc::DrivingComponent>();
    if (!vehicle) reportMissing("the driving component", step);
    return vehicle;
}

sc::RigidBody* CollisionHandler::ownBody(std::string_view step) const {
    auto* body = getComponent<sc::RigidBody>();
    if (!body) reportMissing("the rigid body", step);
    return body;
}

void CollisionHandler::show(const sc::Handle<sc::SceneObject>& part, bool on,
                            std::string_view what) const {
    if (sc::SceneObject* o = part.get())
        o->setActive(on);
    else
        reportMissing(what, on ? "showing it" : "hiding it");
}

void CollisionHandler::rotate(const sc::Handle<sc::Transform>& part, sc::Vector3 euler,
                              float seconds, std::string_view what) {
    if (sc::Transform* t = part.get())
        engine().module<sc::Tweens>().localRotation(*t, euler, seconds);
    else
        reportMissing(what, "turning it");
}

// Takes a raw pointer that may be null. A missing part and a part without a box collider are
// logged differently, so the log shows which one to fix in the scene.
void CollisionHandler::setBoxCollider(sc::SceneObject* part, bool on, std::string_view what,
                                      std::string_view step) const {
    if (!part) return reportMissing(what, step);
    if (auto* box = part->getComponent<sc::BoxCollider>())
        box->setEnabled(on);
    else
        reportMissing(std::string("the box collider of ") + std::string(what), step);
}

void CollisionHandler::FrontCleanerMoveUp() {
    rotate(FrontCleaner, {-30, 0, 0}, 3, "FrontCleaner");
}

// The turn is about z, whereas the front cleaner and the back ramp turn about x.
void CollisionHandler::OpenSide() {
    rotate(TrailerSide1, {0, 0, -170}, 3, "TrailerSide1");
}

void CollisionHandler::OpenTrailerBack() {
    rotate(BackSlope, {-113, 0, 0}, 3, "BackSlope");
}

void CollisionHandler::CloseTrailerBack() {
    sc::Transform* ramp = BackSlope.get();
    if (!ramp) return;  // a vehicle without a ramp: nothing to close
    // Zero local rotation is the closed pose, so the ramp has to be modelled closed at zero.
    // Closing takes 1.5 seconds, half the opening time.
    engine().module<sc::Tweens>().localRotation(*ramp, {0, 0, 0}, 1.5f);
    // The ramp's own source plays it, so the delay belongs to the ramp's object (an inactive
    // ramp could not sound anyway).
    auto* sound = ramp->object().getComponent<sc::AudioSource>();
    if (sound && ramp->object().activeInHierarchy()) {
        sc::Handle<sc::AudioSource> h = sound->handle<sc::AudioSource>();
        // The source may be destroyed during the 2.5 second wait, so the callback holds a handle
        // and resolves it again instead of keeping the pointer. The sound starts one second after
        // the 1.5 second turn is due to end.
        sound->invoke(
            [h] {
                if (auto* s = h.get()) s->play();
            },
            2.5f);
    }
}

void CollisionHandler::OpenBackContainer() {
    run(DumpTruckBackContainer());
}

// The caller picks the duration and the drag is fixed at 1; StopVehicleWithDrag() does the
// reverse, with one second and the caller's drag. Both start the three-argument StopVehicle
// sequence, which gets a handle rather than a pointer because it can outlast this call.
void CollisionHandler::StopVehicle(float forSeconds) {
    if (auto* vehicle = ownVehicle("StopVehicle"))
        run(StopVehicle(vehicle->handle<sc::DrivingComponent>(), forSeconds, 1));
}

void CollisionHandler::StopVehicleWithDrag(float drag) {
    if (auto* vehicle = ownVehicle("StopVehicleWithDrag"))
        run(StopVehicle(vehicle->handle<sc::DrivingComponent>(), 1, drag));
}

void CollisionHandler::MakeVehicleNormalAgainwithdelay(float afterSec) {
    if (auto* vehicle = ownVehicle("MakeVehicleNormalAgainwithdelay"))
        run(MakeVehicleNormal(vehicle->handle<sc::DrivingComponent>(), afterSec, 1));
}

// The mass is written to the body as given, with no range check, so callers must pass a sensible
// positive value.
void CollisionHandler::ChangeThisVehicleMass(float mass) {
    if (auto* body = ownBody("ChangeThisVehicleMass")) body->mass = mass;
}

// Setting this to true also pauses the driving component, which has nothing to drive while its
// body is kinematic.
void CollisionHandler::ChangeThisVehicleKinematicRigidBody(bool value) {
    if (auto* body = ownBody("ChangeThisVehicleKinematicRigidBody")) body->isKinematic = value;
}

// The handle refers to the arrow component, but its whole object is switched, so anything else on
// that object goes with it.
void CollisionHandler::EnableDisableTargetArrow(bool value) {
    if (ArrowLookAt* arrow = TargetArrow.get())
        arrow->object().setActive(value);
    else
        reportMissing("TargetArrow", value ? "showing it" : "hiding it");
}

void CollisionHandler::SetTargetArrow() {
    // An empty handle is stopped here, so this call cannot replace the level's current arrow with
    // nothing.
    if (!TargetArrow) return reportMissing("TargetArrow", "SetTargetArrow");
    setLevelArrow(TargetArrow, engine().log());
}

void CollisionHandler::ActivateVehicle(sc::Handle<sc::SceneObject> vehicleRef) {
    if (sc::SceneObject* v = vehicleRef.get())
        handOverVehicle(*v);
    else
        reportMissing("the vehicle to activate", "ActivateVehicle");
}

// Calls the game manager immediately; no wait is added at this point.
void CollisionHandler::CompleteWithDelay() {
    GameManager::Instance().TaskComplete();
}

}  // namespace sitecrew
