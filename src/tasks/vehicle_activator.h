#pragma once
// Hands control to one authored vehicle behind a screen fade, or puts it back at its spawn point.
// Called from scene events.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace sitecrew {

class VehicleActivator : public sc::Component {
public:
    sc::Handle<sc::SceneObject> VehicleObj;         // receives control
    sc::Handle<sc::Transform> SpawnPointOfVehicle;  // where RepositionVehicle puts it
    bool UseFader = false;                          // not read: the hand-over always fades

    // Fade over 1.5 s; when dark: close the vehicle's trailer ramp, hand over to it, show the
    // level's arrow. Needs the scene's ScreenFader.
    void MakeVehicleActivate();
    // Kinematic, placed at the spawn point's world pose, dynamic again (velocities kept).
    void RepositionVehicle();
};

}  // namespace sitecrew
