/*
 * Answers layout and sorting questions for a canvas by climbing through the canvases above it,
 * afresh on each call with nothing cached; screen area and scale are always taken from the root.
 */
#include "platform/ui/canvas.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/ui_layout.h"

namespace sc {

namespace {

// The search starts at the parent, because starting at the canvas's own object could return the
// canvas itself and the climbing loops would never end.
const Canvas* canvasAbove(const Canvas& c) {
    const Transform* parent = c.transform().parent();
    return parent ? parent->object().getComponentInParent<Canvas>(true) : nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const {
    return canvasAbove(*this) == nullptr;
}

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // The nearest override wins: with A above B above C and only B overriding, C yields B; with no
    // override it yields A.
    while (!c->overrideSorting)
        if (const Canvas* above = canvasAbove(*c))
            c = above;
        else
            break;
    return *c;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* above = canvasAbove(*root))
        root = above;
    return *root;
}

Rect Canvas::screenArea() const {
    const Canvas& root = rootCanvas();
    const Vector2 screen = uiScreenSize(engine());
    if (root.ignoreSafeArea) return Rect{0, 0, screen.x, screen.y};
    if (const auto* safe = engine().findModule<UiSafeArea>()) return safe->safeRect(screen);
    return Rect{0, 0, screen.x, screen.y};
}

float Canvas::scaleFactor() const {
    const auto* scaler = rootCanvas().getComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    // Fed the root's covered area, which may be smaller than the screen.
    return scaler->computeScaleFactor(screenArea().size());
}

}  // namespace sc
