#pragma once
// The root of a user interface: the graphics below it are drawn on it, over the scene (overlay
// mode only). A root canvas covers the screen's safe rect (safe_area.h; the whole screen with
// `ignoreSafeArea` or when nothing is reserved); its size in canvas units is that rect's size
// divided by the scale factor of the CanvasScaler beside it (1 without one).
//
// Draw order, which is also hit order (later is on top): canvases by sortingOrder, then
// hierarchy order (depth first, siblings in order; the active scene before the one kept across
// loads). A canvas below another canvas belongs to that canvas's order unless overrideSorting
// gives it its own sortingOrder.
#include "platform/scene/component.h"
#include "platform/ui/rect.h"

namespace sc {

enum class CanvasRenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    bool ignoreSafeArea = false;   // root canvases only: the ad layer's own canvas covers it all

    // True when no canvas is above it.
    bool isRootCanvas() const;
    // The root canvas above it (itself for a root). Valid for this call.
    const Canvas& rootCanvas() const;
    // The canvas whose sortingOrder orders this one's graphics: itself for a root canvas or one
    // with overrideSorting, else the one above that does. Valid for this call.
    const Canvas& sortingCanvas() const;
    // Pixels per canvas unit, from the CanvasScaler on the root canvas (1 without one), for
    // the root canvas's screen area.
    float scaleFactor() const;
    // The screen pixels the root canvas above (or this one) covers.
    Rect screenArea() const;
};

}  // namespace sc
