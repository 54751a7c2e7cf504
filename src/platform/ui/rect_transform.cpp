/*
 * Both queries place the object afresh at each call and pass on a failed placement as nullopt, so
 * callers must check before use.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/ui_layout.h"

namespace sc {

std::optional<Rect> RectTransform::screenRect() const {
    auto placed = placeOnScreen(object());
    if (!placed) return std::nullopt;
    return placed->screenRect();
}

std::optional<Vector2> RectTransform::size() const {
    auto placed = placeOnScreen(object());
    if (!placed) return std::nullopt;
    return placed->local.size();
}

}  // namespace sc
