/*
 * Finds the follow camera to use and hands it this component, leaving the actual writing to
 * FollowCamera.
 */
#include "platform/vehicle/camera_settings.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/vehicle/follow_camera.h"

namespace sc {

void CameraSettings::apply() {
    FollowCamera* cam = camera.get();
    // The search runs only when the handle gives nothing, so an assigned camera wins.
    if (!cam) cam = FollowCamera::find(engine());
    if (!cam) {
        engine().log().warning("CameraSettings on '" + object().path() +
                               "': no follow camera to apply to");
        return;
    }
    cam->applySettings(*this);
}

}  // namespace sc
