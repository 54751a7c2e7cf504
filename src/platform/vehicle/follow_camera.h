#pragma once
// The follow camera: a component on the camera object that keeps it behind and above a target
// (the player's vehicle), looking at a point just above the target.
//
// Settled pose: `distance` metres behind the target along its heading (its forward flattened onto
// the ground plane, so the camera neither pitches nor rolls with the vehicle) and `height` metres
// above it, looking at the target's position raised by `lookAtHeight`.
// Smoothing, each late update (after every update, so it sees the vehicle's pose of this frame):
// the point it orbits follows the target with `positionDamping` and the heading it sits behind
// turns with `rotationDamping` (both per second, frame-rate independent: the remaining gap shrinks
// by exp(-damping x dt)); a damping of 0 or less snaps. The camera always looks at the target
// itself, so a fast vehicle stays centred. Game time: a time scale of 0 freezes the camera.
// On its first late update with a target it snaps into place; setTarget() then pans smoothly to
// the new target. Without a target it stays where it is.
// Work view (setWorkView): while a machine is worked the camera swings round by
// `workSideAngle` degrees from behind (positive: to the target's right), moves to
// `workDistance` and `workHeight`, and looks at the work focus instead of the target; it blends
// there and back smoothly with `workDamping` (per second, as above).
// Obstacles: colliders on the layers of `obstacleLayers` (none by default) that stand between the
// look point and the camera's pose pull the camera in front of them, so a tunnel's roof never
// comes between the camera and the vehicle.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace sc {

class CameraSettings;
class Engine;

class FollowCamera : public Component {
public:
    Handle<Transform> target;
    float distance = 6;
    float height = 3;
    float lookAtHeight = 1;
    float positionDamping = 4;
    float rotationDamping = 3;
    float workSideAngle = 70;
    float workDistance = 10;
    float workHeight = 7;
    float workDamping = 2.5f;
    int obstacleLayers = 0;  // layer mask

    void setTarget(Transform& t) { target = t.handle(); }
    void clearTarget() { target.reset(); }
    // Copies a vehicle's distance and height, and its field of view (when it gives one) into
    // the Camera on this object.
    void applySettings(const CameraSettings& settings);
    // Jumps to the settled pose now (after a teleport, a scene start).
    void snap();
    // Asks for the work view looking at `focus` (world), or back to the driving view.
    void setWorkView(bool on, Vector3 focus);
    bool workViewWanted() const { return workWanted_; }
    // 0 = driving view, 1 = work view; in between while it blends.
    float workBlend() const { return workBlend_; }

    // The follow camera of the loaded scenes: the first active one, null when there is none.
    static FollowCamera* find(const Engine& engine);

protected:
    void lateUpdate() override;

private:
    void place(Vector3 targetPosition);
    Vector3 clearOfObstacles(Vector3 from, Vector3 to) const;

    bool placed_ = false;
    Vector3 focus_;  // the smoothed point the camera orbits
    float yaw_ = 0;  // the smoothed heading, degrees about +y
    bool workWanted_ = false;
    float workBlend_ = 0;
    Vector3 workFocus_;
};

}  // namespace sc
