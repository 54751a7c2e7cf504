#pragma once
// The rectangle of a user-interface object, beside its Transform, relative to the rect of its
// parent (the root canvas covers the screen). Units are canvas units (pixels divided by the
// canvas scale factor); y points up, origin at the bottom-left.
//
// In the parent's rect P the anchors span  A = [P.min + anchorMin * P.size,
// P.min + anchorMax * P.size]; the rect is A grown by sizeDelta, its pivot point placed at
// A.min + pivot * A.size + anchoredPosition. The transform's local scale (x, y) scales the rect
// and everything below it about that pivot; rotation and position of the Transform are not
// used (the anchors place the rect).
//
// An object under a canvas without a RectTransform takes its parent's rect unchanged, so plain
// grouping objects need none.
#include <optional>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/rect.h"

namespace sc {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Anchors at a corner or edge and the rect stretching between them.
    void setAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // The rect in screen pixels; empty when the object is not under a canvas.
    std::optional<Rect> screenRect() const;
    // Its size in canvas units (the anchored span plus sizeDelta), from the parent's rect.
    std::optional<Vector2> size() const;
};

}  // namespace sc
