/*
 * Sets the threshold once, on the Image of the component's own object; without one it logs the
 * object's path and changes nothing.
 */
#include "menus/custom_button.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/ui/image.h"

namespace sitecrew {

void CustomButton::start() {
    sc::Image* image = getComponent<sc::Image>();
    if (!image) {
        engine().log().warning("CustomButton on '" + object().path() + "' has no Image");
        return;
    }
    image->alphaHitTestMinimumThreshold = kAlphaThreshold;
}

}  // namespace sitecrew
