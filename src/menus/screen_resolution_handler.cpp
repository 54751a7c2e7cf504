/*
 * Works out width / height once and writes one match into the scalers found, unless matchFor()
 * answers with a negative value.
 */
#include "menus/screen_resolution_handler.h"

#include "platform/scene/engine.h"
#include "platform/services/application.h"
#include "platform/ui/canvas_scaler.h"

namespace sitecrew {

float ScreenResolutionHandler::matchFor(float aspect) {
    // Both limits are exclusive: 2400 x 1080 (2.22) gives 1, exactly 2:1 gives 0.8, and 4:3 (1.33)
    // gives -1.
    if (aspect > 2) return 1;
    if (aspect > 1.7f) return 0.8f;
    return -1;
}

void ScreenResolutionHandler::start() {
    const sc::Application& app = engine().application();
    if (app.screenHeight() <= 0) return;  // no screen to fit
    const float aspect =
        static_cast<float>(app.screenWidth()) / static_cast<float>(app.screenHeight());
    const float match = matchFor(aspect);
    if (match < 0) return;
    for (sc::CanvasScaler* scaler : engine().findObjectsOfType<sc::CanvasScaler>(true))
        scaler->matchWidthOrHeight = match;
}

}  // namespace sitecrew
