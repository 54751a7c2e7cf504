/*
 * Performs one-shot actions for scene events, on an object passed in, on the component's own
 * object or through the level controller. Those that take an object resolve it with argument(),
 * and where they need a component on it they report its absence with missing(), so a wiring
 * mistake gives a log line with the operation's name instead of a null access. The actions do not
 * depend on each other or on an order of calls.
 */
#include "tasks/snow_mode_specific_functions.h"

#include <string>

#include "core/game_manager.h"
#include "level/game_play.h"
#include "level/trov_game_controller.h"
#include "machines/excavator_bucket.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/tween/tween_animation.h"

namespace sitecrew {

namespace {

// The object, or null after logging which operation went without one.
sc::SceneObject* argument(const sc::Handle<sc::SceneObject>& object, sc::Engine& engine,
                          const char* op) {
    // Resolved once per call. A null result has been logged already, so callers return without a
    // message of their own.
    sc::SceneObject* o = object.get();
    if (!o)
        engine.log().error(std::string("SnowModeSpecificFunctions.") + op + ": no object given");
    return o;
}

// `on` is a reference because its path goes into the message: call this only after argument() has
// returned an object.
void missing(sc::Engine& engine, const char* op, const sc::SceneObject& on, const char* what) {
    engine.log().error(std::string("SnowModeSpecificFunctions.") + op + ": '" + on.path() +
                       "' has no " + what);
}

}  // namespace

void SnowModeSpecificFunctions::PlayTruckBracketOpenAnim(sc::Handle<sc::SceneObject> obj) {
    sc::SceneObject* o = argument(obj, engine(), "PlayTruckBracketOpenAnim");
    if (!o) return;
    if (auto* animation = o->getComponent<sc::TweenAnimation>())
        animation->play();
    else
        missing(engine(), "PlayTruckBracketOpenAnim", *o, "tween animation");
}

void SnowModeSpecificFunctions::StopVehiclewithDrag(sc::Handle<sc::SceneObject> other) {
    sc::SceneObject* o = argument(other, engine(), "StopVehiclewithDrag");
    if (!o) return;
    // Only the drag is changed here; the velocity is not touched, so the vehicle is slowed by the
    // physics and not halted by this call.
    if (auto* body = o->getComponent<sc::RigidBody>())
        body->drag = 10;
    else
        missing(engine(), "StopVehiclewithDrag", *o, "rigid body");
}

void SnowModeSpecificFunctions::SetTransformScale(float scale) {
    // Replaces the local scale and does not multiply it: 2 on an object scaled (1, 3, 1) gives (2,
    // 2, 2).
    transform().setLocalScale({scale, scale, scale});
}

void SnowModeSpecificFunctions::AlignExcavatorFordumpSnow(sc::Handle<sc::SceneObject> other) {
    sc::SceneObject* o = argument(other, engine(), "AlignExcavatorFordumpSnow");
    if (!o) return;
    // The object that carries this component serves as the marker, so its own placement in the
    // scene decides where `other` ends up.
    o->transform().setPosition(transform().position());
    o->transform().setRotation(transform().rotation());
}

void SnowModeSpecificFunctions::EnableExcavtorControl() {
    GamePlay* gameplay = GamePlay::Instance();
    // A missing HUD and a HUD without a controller both give null, and share the error below.
    Trov_GameController* controller = gameplay ? gameplay->trov_GameController.get() : nullptr;
    if (!controller) {
        engine().log().error(
            "SnowModeSpecificFunctions.EnableExcavtorControl: no level controller");
        return;
    }
    controller->EnableExcavatorControl();
}

void SnowModeSpecificFunctions::SetFilledSnowExcavator(
    sc::Handle<sc::SceneObject> excavatorBucket) {
    sc::SceneObject* o = argument(excavatorBucket, engine(), "SetFilledSnowExcavator");
    if (!o) return;
    auto* bucket = o->getComponent<ExcavatorBucket>();
    if (!bucket) {
        missing(engine(), "SetFilledSnowExcavator", *o, "ExcavatorBucket");
        return;
    }
    // Overwrites the bucket's own handles. The previous ones are not kept, so nothing in this
    // class can switch the bucket back.
    bucket->filledView = filledView;
    bucket->dropPartical = particle;
}

void SnowModeSpecificFunctions::IsSnowMode() {
    // The comparison result is the new active state, so one call can hide the object as well as
    // show it.
    object().setActive(GameManager::Instance().SelectedMode == LevelMode::SnowMode);
}

}  // namespace sitecrew
