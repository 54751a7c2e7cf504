#pragma once
// The part of the screen the game's own user interface may use. Objects drawn over the game by
// someone else (the ad layer's banner and ad box) are reserved here; while a reserved object is
// active in the hierarchy, its screen rect is kept clear: every root canvas that does not opt out
// (Canvas::ignoreSafeArea) is laid out and scaled inside the safe rect instead of the whole
// screen.
//
// The safe rect starts as the whole screen; each reserved rect that overlaps it cuts it along
// the one side (left, right, below or above the reserved rect) that keeps the largest area, so a
// banner across the top takes a strip off the top and a box in a corner takes the side that
// costs least. Reserved objects must sit under a canvas that ignores the safe area (a reserved
// object under a safe canvas counts as absent, never as a loop).
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/handle.h"
#include "platform/ui/rect.h"

namespace sc {

class Engine;
class SceneObject;

class UiSafeArea {
public:
    explicit UiSafeArea(Engine& engine) : engine_(engine) {}

    // Keeps the object's rect clear while it is active; reserving it twice counts once.
    void reserve(SceneObject& obj);
    void release(const SceneObject& obj);

    // The screen rects (pixels) of the reserved objects active now, clipped to the screen.
    std::vector<Rect> reservedRects() const;
    // The safe rect in pixels of a screen of that size.
    Rect safeRect(Vector2 screen) const;

    // The largest-area cut of `area` that keeps clear of `blocked` (pure, for the layout and
    // its tests).
    static Rect cutAround(Rect area, Rect blocked);

private:
    Engine& engine_;
    std::vector<Handle<SceneObject>> reserved_;
    mutable bool measuring_ = false;  // a reserved object asks for the safe rect: answer "none"
};

}  // namespace sc
