#pragma once
// A vehicle's own follow-camera settings: how far behind and how high the follow camera sits
// while this vehicle is followed, and optionally the camera's field of view. "Apply" writes them
// into `camera` or, when that is empty, into the follow camera of the loaded scenes; with no
// follow camera at all it logs a warning and changes nothing.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {

class FollowCamera;

class CameraSettings : public Component {
public:
    float distance = 6;
    float height = 3;
    float fieldOfView = 0;  // degrees; 0 keeps the camera's own
    Handle<FollowCamera> camera;

    void apply();
};

}  // namespace sc
