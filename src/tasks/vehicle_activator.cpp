/*
 * Hands the player over to a vehicle behind a screen fade, or moves that vehicle to its spawn
 * point. MakeVehicleActivate() only starts the fade and returns; the trailer, hand-over and arrow
 * steps run later in the fader's callback. RepositionVehicle() does its work at once, without a
 * fade.
 */
#include "tasks/vehicle_activator.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "tasks/collision_handler.h"
#include "tasks/level_arrow.h"
#include "tasks/screen_fader.h"
#include "tasks/vehicle_hand_over.h"

namespace sitecrew {

void VehicleActivator::MakeVehicleActivate() {
    ScreenFader* fader = ScreenFader::Instance.get();
    if (!fader) {
        engine().log().error("VehicleActivator on '" + object().path() +
                             "': no ScreenFader in the scene, hand-over skipped");
        return;
    }
    // The callback runs 0.75 s later, half of the 1.5 s fade, when either object may be gone, so
    // it captures handles. The vehicle is fixed now, even if VehicleObj changes meanwhile.
    sc::Handle<sc::SceneObject> vehicle = VehicleObj;
    sc::Handle<VehicleActivator> self = handle<VehicleActivator>();
    fader->FadeInOut(
        1.5f, 0,
        [vehicle, self] {
            sc::SceneObject* v = vehicle.get();
            if (!v) {
                if (VehicleActivator* a = self.get())
                    a->engine().log().error("VehicleActivator on '" + a->object().path() +
                                            "': VehicleObj is missing, hand-over skipped");
                return;
            }
            // Taken from the vehicle, because the activator may no longer exist and the hand-over
            // goes ahead without it.
            sc::Log& log = v->engine().log();
            if (auto* handler = v->getComponent<CollisionHandler>())
                handler->CloseTrailerBack();
            else
                log.error("VehicleActivator: '" + v->path() + "' has no CollisionHandler");
            // Reached even when the vehicle has no CollisionHandler; just the trailer step is left
            // out then.
            handOverVehicle(*v);
            showLevelArrow(log);
        },
        nullptr);
}

void VehicleActivator::RepositionVehicle() {
    sc::SceneObject* v = VehicleObj.get();
    sc::Transform* spawn = SpawnPointOfVehicle.get();
    if (!v || !spawn) {
        engine().log().error("VehicleActivator on '" + object().path() +
                             "': " + (v ? "SpawnPointOfVehicle" : "VehicleObj") +
                             " is missing, reposition skipped");
        return;
    }
    auto* body = v->getComponent<sc::RigidBody>();
    // Kinematic during the jump, so that physics does not drive the body while it is being placed.
    // A vehicle without a body is still moved.
    if (body) body->isKinematic = true;
    v->transform().setPositionAndRotation(spawn->position(), spawn->rotation());
    if (body) body->isKinematic = false;
}

}  // namespace sitecrew
