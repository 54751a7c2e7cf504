#pragma once
// What Image and Text share: a colour (with alpha) and whether the pointer may hit it.
//
// A graphic shows on the canvas above it; without a canvas up the chain it is not part of the
// user interface (empty rect, never hit). Its shown alpha is its colour's alpha times the
// alpha of the canvas groups above it (see canvas_group.h). Headless, nothing is drawn: the
// front end reads colour, shown alpha and screen rect.
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/ui/rect.h"

namespace sc {

class Canvas;

class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether the pointer's hit test considers this graphic at all.
    bool raycastTarget = true;

    void setColor(Color c) { color = c; }
    void setAlpha(float a) { color.a = a; }

    // The colour's alpha times the alpha of the canvas groups above.
    float shownAlpha() const;
    // Where it shows, in screen pixels (empty when it has no canvas).
    Rect screenRect() const;
    // The canvas that draws it (the nearest one up the chain), or null. Valid for this call.
    Canvas* canvas() const;
    // Whether the hit test may pick it (beside being active, enabled and a raycast target):
    // Image refuses hits by its alpha threshold.
    virtual bool acceptsHits() const { return true; }

protected:
    Graphic() = default;
};

}  // namespace sc
