/*
 * Turns a list of reserved objects into the one screen rectangle that stays free of them. safeRect
 * starts from the whole screen and cuts it once for each rect that reservedRects reports. Placing
 * a reserved object walks up to its root canvas, whose area may itself depend on the safe rect, so
 * measuring_ ends that circle.
 */
#include "platform/ui/safe_area.h"

#include <algorithm>
#include <array>

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_layout.h"

namespace sc {

namespace {

// Rects that merely touch count as disjoint and give an all-zero Rect, so callers test width and
// height.
Rect intersection(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return Rect{};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void UiSafeArea::reserve(SceneObject& obj) {
    // Handles of destroyed objects are dropped here, which keeps the list from growing over scene
    // changes.
    std::erase_if(reserved_, [](const Handle<SceneObject>& h) { return !h; });
    for (const auto& h : reserved_)
        if (h.get() == &obj) return;
    reserved_.push_back(obj.handle());
}

void UiSafeArea::release(const SceneObject& obj) {
    std::erase_if(reserved_, [&](const Handle<SceneObject>& h) { return !h || h.get() == &obj; });
}

std::vector<Rect> UiSafeArea::reservedRects() const {
    std::vector<Rect> out;
    if (measuring_) return out;
    // Must be set before placeOnScreen runs and cleared after the loop: a nested call then gets an
    // empty list.
    measuring_ = true;
    const Vector2 screen = uiScreenSize(engine_);
    for (const auto& h : reserved_) {
        const SceneObject* o = h.get();
        if (!o || !o->activeInHierarchy()) continue;
        if (auto placed = placeOnScreen(*o)) {
            Rect r = intersection(placed->screenRect(), Rect{0, 0, screen.x, screen.y});
            if (r.width > 0 && r.height > 0) out.push_back(r);
        }
    }
    measuring_ = false;
    return out;
}

Rect UiSafeArea::cutAround(Rect area, Rect blocked) {
    const Rect overlap = intersection(area, blocked);
    if (overlap.width <= 0 || overlap.height <= 0) return area;
    const std::array<Rect, 4> cuts{
        Rect{area.x, area.y, overlap.x - area.x, area.height},                    // left of it
        Rect{overlap.xMax(), area.y, area.xMax() - overlap.xMax(), area.height},  // right
        Rect{area.x, area.y, area.width, overlap.y - area.y},                     // below
        Rect{area.x, overlap.yMax(), area.width, area.yMax() - overlap.yMax()},   // above
    };
    const Rect* best = &cuts[0];
    // On a tie the earlier cut stays. A 1000x100 banner atop a 1000x600 area leaves 1000x500 below
    // and zero area elsewhere.
    for (const Rect& c : cuts)
        if (c.width * c.height > best->width * best->height) best = &c;
    return *best;
}

Rect UiSafeArea::safeRect(Vector2 screen) const {
    Rect area{0, 0, screen.x, screen.y};
    for (const Rect& r : reservedRects())
        area = cutAround(area, r);
    return area;
}

}  // namespace sc
