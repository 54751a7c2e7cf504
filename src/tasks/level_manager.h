#pragma once
// Hand-over without a fade and a few rigid-body changes for the object that carries it. Called
// from scene events.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"

namespace sitecrew {

class LevelManager : public sc::Component {
public:
    void StopVehicle(float forSeconds);  // does nothing (kept for the scene events bound to it)
    void ChangeThisVehicleMass(float mass);
    void ChangeThisVehicleKinematicRigidBody(bool value);
    void ActivateVehicle(sc::Handle<sc::SceneObject> vehicleRef);   // hand-over, no fade, no arrow
    void CloseTrailerBack(sc::Handle<sc::SceneObject> vehicleRef);  // on its task handler
};

}  // namespace sitecrew
