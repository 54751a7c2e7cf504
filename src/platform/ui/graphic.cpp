/*
 * Works out a graphic's alpha, screen rect and canvas from the hierarchy at each call, so changes
 * to groups or parents show without any notification.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_layout.h"

namespace sc {

float Graphic::shownAlpha() const {
    return color.a * groupEffectOn(object()).alpha;
}

Rect Graphic::screenRect() const {
    auto placed = placeOnScreen(object());
    return placed ? placed->screenRect() : Rect{};
}

Canvas* Graphic::canvas() const {
    return object().getComponentInParent<Canvas>(true);
}

}  // namespace sc
