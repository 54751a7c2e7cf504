#pragma once
// The vehicle hand-over: gives the player control of `vehicle` and points the gameplay camera at
// it. Six steps, in this order by default:
//   1. enable its driving component          4. register it as the player vehicle
//   2. set its control-enabled flag          5. set `camera`'s target to the vehicle
//   3. clear its rigid body's constraints    6. apply its camera settings to `camera`
// With CameraTargetFirst step 5 runs before step 1 (the level start does so).
// A part the vehicle (or the scene) lacks — driving component, rigid body, camera, camera
// settings — is logged as an error naming the vehicle and the part; that step is skipped and the
// others still run. The previous player vehicle is not switched off.
#include "platform/scene/scene_object.h"

namespace sc {
class FollowCamera;
}

namespace sitecrew {

enum class HandOverOrder { CameraTargetFifth, CameraTargetFirst };

void handOverVehicle(sc::SceneObject& vehicle, sc::FollowCamera* camera,
                     HandOverOrder order = HandOverOrder::CameraTargetFifth);

// The same with the gameplay HUD's vehicle camera (none, with an error, when there is no HUD).
void handOverVehicle(sc::SceneObject& vehicle);

}  // namespace sitecrew
