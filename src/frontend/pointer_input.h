#pragma once
// Mouse and touch in the window, into the platform's pointer (platform/ui/ui_pointer.h): the
// same hit test and presses as the runner's "click" step, so a click in the window and a
// scripted click reach a button the same way.
//
// - The left mouse button is pointer 0 (the pointer the runner clicks with).
// - Each finger (SDL_FINGERDOWN .. SDL_FINGERUP) is a pointer of its own, so several on-screen
//   controls are held at once: steer with one finger, work the arm with another. A HoldButton
//   feeds its axis and button while a finger holds it.
// - A press that slides off its control stays held; letting go over it clicks it, elsewhere not.
//   Sliding from one held control onto another (steer left to steer right) moves the hold
//   (UiPointer::pointerMove).
// - Mouse events SDL makes up from touches, and touches it makes up from the mouse, are ignored
//   (each real press counts once).
// - Losing the window's focus lets go of every pointer without clicking.
//
// Window points (origin top-left, y down) become UI pixels (origin bottom-left) scaled from the
// window size to the engine's screen size (uiScreenSize).
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <map>

#include "platform/math/vector.h"

namespace sc {
class Engine;
}

namespace sc::frontend {

class PointerInput {
public:
    void handleEvent(const SDL_Event& event, sc::Engine& engine, int windowW, int windowH);
    // Lets go of every pointer without clicking (focus lost, scene change by the window).
    void releaseAll(sc::Engine& engine);

    // A window point (pixels, y down) as a UI point on a screen of `screen` pixels.
    static sc::Vector2 toUiPoint(float windowX, float windowY, int windowW, int windowH,
                                 sc::Vector2 screen);

    static constexpr int kMousePointer = 0;

private:
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
    int nextPointer_ = 1;
    bool mouseDown_ = false;
};

}  // namespace sc::frontend
