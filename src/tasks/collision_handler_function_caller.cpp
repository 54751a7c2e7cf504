/*
 * Relays calls made on a trigger zone to a vehicle's task handler. A matching entry stores the
 * vehicle's root and then the handler found under it, and the operations that need the handler
 * fetch it through one accessor that logs and returns null when there is none. A later matching
 * entry replaces both handles. Pointing the arrow and showing the progress bar bypass this cache.
 */
#include "tasks/collision_handler_function_caller.h"

#include "level/game_play.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "tasks/arrow_look_at.h"
#include "tasks/collision_handler.h"
#include "tasks/level_arrow.h"

namespace sitecrew {

void CollisionHandlerFunctionCaller::onTriggerEnter(sc::Collider& other) {
    // The tag is tested on the root, not on the part that entered, so it does not matter which of
    // the vehicle's colliders touches the zone first; a second one just repeats the same lookup.
    sc::Transform& root = other.transform().root();
    if (!root.object().compareTag(tagToCompare)) return;
    engine().log().info("CollisionHandlerFunctionCaller " + other.object().name());
    triggeredObj = root.handle();
    CacheCollisionHandler();
}

void CollisionHandlerFunctionCaller::CacheCollisionHandler() {
    sc::Transform* root = triggeredObj.get();
    auto* found = root ? root->object().getComponentInChildren<CollisionHandler>(true) : nullptr;
    // A root that is gone or has no handler empties ch, so calls never go on to the previous
    // vehicle's handler.
    ch = found ? found->handle<CollisionHandler>() : sc::Handle<CollisionHandler>{};
}

CollisionHandler* CollisionHandlerFunctionCaller::handler() const {
    CollisionHandler* h = ch.get();
    if (!h) engine().log().info("Ch is null");
    return h;
}

void CollisionHandlerFunctionCaller::StopVehicle(float forSeconds) {
    if (auto* h = handler()) h->StopVehicle(forSeconds);
}

void CollisionHandlerFunctionCaller::StopVehicleWithDrag(float drag) {
    if (auto* h = handler()) h->StopVehicleWithDrag(drag);
}

void CollisionHandlerFunctionCaller::ChangeThisVehicleMass(float mass) {
    if (auto* h = handler()) h->ChangeThisVehicleMass(mass);
}

void CollisionHandlerFunctionCaller::ChangeThisVehicleKinematicRigidBody(bool value) {
    if (auto* h = handler()) h->ChangeThisVehicleKinematicRigidBody(value);
}

void CollisionHandlerFunctionCaller::OpenBackContainer() {
    if (auto* h = handler()) h->OpenBackContainer();
}

void CollisionHandlerFunctionCaller::EnableDisableTargetArrow(bool v) {
    if (auto* h = handler()) h->EnableDisableTargetArrow(v);
}

void CollisionHandlerFunctionCaller::StartFillingCementTruck() {
    // Started on the vehicle rather than on the zone, so the zone going inactive does not cut the
    // ten-second filling short.
    if (auto* h = handler()) h->startSequence(h->FillingCementTruck());
}

void CollisionHandlerFunctionCaller::MakeCementObjectActive() {
    auto* h = handler();
    if (!h) return;
    if (sc::Transform* cement = h->CementObject.get())
        cement->object().setActive(true);
    else
        engine().log().error("CollisionHandler on '" + h->object().path() +
                             "': CementObject is missing, showing it skipped");
}

void CollisionHandlerFunctionCaller::MakeVehicleRigidBodyNormalAgain(float time) {
    if (auto* h = handler()) h->MakeVehicleNormalAgainwithdelay(time);
}

void CollisionHandlerFunctionCaller::SetTargetArrow(sc::Handle<sc::Transform> target) {
    // Without an arrow the target is dropped and nothing else happens.
    if (ArrowLookAt* arrow = levelArrow(engine().log()).get()) arrow->target = std::move(target);
}

void CollisionHandlerFunctionCaller::MakeProgressBarActive() {
    GamePlay* hud = GamePlay::Instance();
    if (sc::SceneObject* bar = hud ? hud->Progress.get() : nullptr)
        bar->setActive(true);
    else
        engine().log().error("CollisionHandlerFunctionCaller: no GamePlay Progress to show");
}

}  // namespace sitecrew
