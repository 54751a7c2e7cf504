/*
 * Carries out scene-event actions on two kinds of target: the rigid body of the object that holds
 * the component, and a vehicle passed in as an argument. When the body, vehicle or task handler is
 * missing, the action logs an error and changes nothing.
 */
#include "tasks/level_manager.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "tasks/collision_handler.h"
#include "tasks/vehicle_hand_over.h"

namespace sitecrew {

namespace {

// `step` names the calling operation in the log line. A null result has already been reported, so
// callers just skip their change.
sc::RigidBody* bodyOf(const LevelManager& manager, const char* step) {
    auto* body = manager.getComponent<sc::RigidBody>();
    if (!body)
        manager.engine().log().error("LevelManager on '" + manager.object().path() +
                                     "': no rigid body, " + step + " skipped");
    return body;
}

}  // namespace

void LevelManager::StopVehicle(float forSeconds) {
    (void)forSeconds;
}

void LevelManager::ChangeThisVehicleMass(float mass) {
    if (auto* body = bodyOf(*this, "ChangeThisVehicleMass")) body->mass = mass;
}

void LevelManager::ChangeThisVehicleKinematicRigidBody(bool value) {
    if (auto* body = bodyOf(*this, "ChangeThisVehicleKinematicRigidBody"))
        body->isKinematic = value;
}

void LevelManager::ActivateVehicle(sc::Handle<sc::SceneObject> vehicleRef) {
    if (sc::SceneObject* v = vehicleRef.get())
        handOverVehicle(*v);
    else
        engine().log().error("LevelManager: no vehicle to activate");
}

void LevelManager::CloseTrailerBack(sc::Handle<sc::SceneObject> vehicleRef) {
    sc::SceneObject* v = vehicleRef.get();
    // A null vehicle and a vehicle without a handler both end as null here, so one error line
    // covers the two cases.
    CollisionHandler* handler = v ? v->getComponent<CollisionHandler>() : nullptr;
    if (handler)
        handler->CloseTrailerBack();
    else
        engine().log().error(
            "LevelManager: CloseTrailerBack needs a vehicle with a CollisionHandler");
}

}  // namespace sitecrew
