/*
 * Scrolls the track texture according to the vehicle's motion. start finds the driving component
 * and the body and applies the stored offset once; lateUpdate then moves offsetValue along y and
 * writes it to the material. Unlike the excavator's joints, the scrolling stops when the vehicle's
 * canControl is off.
 */
#include "machines/excavator_tyre.h"

#include "platform/looks/material_library.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/vehicle/driving_component.h"

namespace sitecrew {

void ExcavatorTyre::start() {
    if (sc::DrivingComponent* car = getComponent<sc::DrivingComponent>())
        vehicleController = car->handle<sc::DrivingComponent>();
    if (sc::RigidBody* body = getComponent<sc::RigidBody>())
        rigidbody = body->handle<sc::RigidBody>();
    if (!vehicleController || !rigidbody)
        engine().log().error("ExcavatorTyre on " + object().path() +
                             " needs a DrivingComponent and a RigidBody on its object");
    applyOffset();
}

void ExcavatorTyre::lateUpdate() {
    sc::DrivingComponent* car = vehicleController.get();
    sc::RigidBody* body = rigidbody.get();
    if (!car || !body || !car->canControl) return;
    const float speed = car->speed();
    if (speed <= 0.01f) return;
    // World velocity turned into the vehicle's own axes; the sign of z tells forward from backward
    // whatever way it faces.
    const float forward = transform().inverseTransformDirection(body->velocity()).z;
    // At speed 10 and a frame of 0.02 s, y changes by 0.02: down when forward is above 1, up when
    // below.
    const float frameTime = engine().time().deltaTime();
    // The sign test alone picks the direction: slow forward motion scrolls like reversing.
    if (forward > 1)
        offsetValue.y += speed * -0.1f * frameTime;
    else if (forward < 1)
        offsetValue.y += speed * 0.1f * frameTime;
    applyOffset();
}

void ExcavatorTyre::applyOffset() {
    if (tyreMaterial.empty()) return;
    // Looks the material up again only when the name has changed or none is held yet.
    if (!tracks_ || tracksName_ != tyreMaterial) {
        tracks_ = engine().module<sc::MaterialLibrary>().shared(tyreMaterial);
        tracksName_ = tyreMaterial;
    }
    tracks_->setTextureOffset(kTexture, offsetValue);
}

}  // namespace sitecrew
