/*
 * Finds an object's place on the screen by recursing up its transform parents to the root canvas,
 * then applying each RectTransform on the way back down. Each step builds on the parent's local
 * rect, origin and scale.
 */
#include "platform/ui/ui_layout.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace sc {

Vector2 uiScreenSize(const Engine& engine) {
    if (const Application* app = engine.services().application)
        if (app->screenWidth() > 0 && app->screenHeight() > 0)
            return {static_cast<float>(app->screenWidth()),
                    static_cast<float>(app->screenHeight())};
    return {1920, 1080};
}

std::optional<UiPlacement> placeOnScreen(const SceneObject& obj) {
    // Ends the recursion. An area 1920 pixels wide at scale factor 2 is 960 units wide.
    if (const auto* canvas = obj.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        const float s = canvas->scaleFactor();
        const Rect area = canvas->screenArea();
        return UiPlacement{Rect{0, 0, area.width / s, area.height / s}, area.min(), {s, s}, canvas};
    }
    const Transform* parent = obj.transform().parent();
    if (!parent) return std::nullopt;
    auto placed = placeOnScreen(parent->object());
    if (!placed) return std::nullopt;
    const auto* rt = obj.getComponent<RectTransform>();
    if (!rt) return placed;

    const Rect& p = placed->local;
    const Vector2 aMin{p.x + rt->anchorMin.x * p.width, p.y + rt->anchorMin.y * p.height};
    const Vector2 aMax{p.x + rt->anchorMax.x * p.width, p.y + rt->anchorMax.y * p.height};
    const Vector2 span = aMax - aMin;
    const Vector2 size = span + rt->sizeDelta;
    const Vector2 pivotAt{aMin.x + span.x * rt->pivot.x + rt->anchoredPosition.x,
                          aMin.y + span.y * rt->pivot.y + rt->anchoredPosition.y};
    const Vector3 scale = obj.transform().localScale();

    UiPlacement out;
    // Measured from the pivot, so scaling leaves that point fixed: pivot 0.5 and width 100 run
    // from -50 to 50.
    out.local = Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    // The pivot lies in the parent's units, so the parent's scale converts it; the object's own
    // scale would shift it.
    out.origin = placed->origin + Vector2{pivotAt.x * placed->scale.x, pivotAt.y * placed->scale.y};
    out.scale = Vector2{placed->scale.x * scale.x, placed->scale.y * scale.y};
    out.rootCanvas = placed->rootCanvas;
    return out;
}

}  // namespace sc
