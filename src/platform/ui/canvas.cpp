/*
 * Answers questions about canvas nesting by walking up the hierarchy at each call, with nothing
 * cached.
 */
#include "platform/ui/canvas.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_layout.h"

namespace sc {

namespace {

// Starts from the parent so that the search cannot return `c` itself, which would make the loops
// below endless.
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
    // With B (flag off) under A (sortingOrder 5), B resolves to A; a root ends the walk even with
    // its flag off.
    while (!c->overrideSorting)
        if (const Canvas* above = canvasAbove(*c))
            c = above;
        else
            break;
    return *c;
}

float Canvas::scaleFactor() const {
    const Canvas* root = this;
    while (const Canvas* above = canvasAbove(*root))
        root = above;
    // Only the root's scaler is read, and a disabled one counts as none.
    const auto* scaler = root->getComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    return scaler->computeScaleFactor(uiScreenSize(engine()));
}

}  // namespace sc
