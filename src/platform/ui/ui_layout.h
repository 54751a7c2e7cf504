#pragma once
// Where a user-interface object sits on the screen: the walk up to the root canvas that
// RectTransform and Graphic share (rules in rect_transform.h and canvas.h).
#include <optional>

#include "platform/math/vector.h"
#include "platform/ui/rect.h"

namespace sc {

class Engine;
class SceneObject;
class Canvas;

// The screen in pixels: what the Application reports, or 1920x1080 in a bare engine without
// one (tests, tools) or when it reports no size.
Vector2 uiScreenSize(const Engine& engine);

struct UiPlacement {
    Rect local;      // the object's rect in its own units, relative to its pivot point
    Vector2 origin;  // screen pixel of its local (0, 0)
    Vector2 scale;   // screen pixels per local unit, per axis (may be negative)
    const Canvas* rootCanvas = nullptr;  // valid for this call

    Rect screenRect() const {
        return Rect::fromCorners(origin + Vector2{local.x * scale.x, local.y * scale.y},
                                 origin + Vector2{local.xMax() * scale.x, local.yMax() * scale.y});
    }
};

// Null when the object is not under (or on) a canvas.
std::optional<UiPlacement> placeOnScreen(const SceneObject& obj);

}  // namespace sc
