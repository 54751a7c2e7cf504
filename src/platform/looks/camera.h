#pragma once
// A camera: perspective (field of view, vertical, degrees) or orthographic (half height), clip
// planes, depth (a higher depth draws later, on top) and the clear colour. The active camera is
// the enabled camera, on an active object, with the highest depth (the first found on a tie).
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace sc {

class Engine;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class Camera : public Component {
public:
    // Scene fields.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;
    Color clearColor{0.19f, 0.3f, 0.47f, 1};
    bool orthographic = false;
    float orthographicSize = 5;

    // The active camera of the loaded scenes, or null. Valid for the current call only.
    static Camera* active(const Engine& engine);

    // Width over height of the screen (the application's screen size; 16:9 when unknown).
    float aspect() const;
    // A world point in viewport space: x, y in 0..1 from the bottom left, z the distance in
    // front of the camera (negative behind it).
    Vector3 worldToViewportPoint(Vector3 world) const;
    // The ray from the camera through a viewport point (x, y in 0..1).
    Ray viewportPointToRay(Vector2 viewport) const;
};

}  // namespace sc
