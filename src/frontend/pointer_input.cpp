/*
 * Translates SDL mouse and finger events into down, move, up and cancel calls on the engine's
 * UiPointer, after converting the position with toUiPoint. A press is remembered in mouseDown_ or
 * fingers_, and moves and releases are passed on only while it is remembered. releaseAll cancels
 * and forgets all presses, so a release that arrives after lost focus does nothing.
 */
#include "frontend/pointer_input.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "platform/scene/engine.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer.h"

namespace sc::frontend {

// A window size of 0 or less falls back to the screen size, which makes the scale 1. For an 800 x
// 600 window on a 1600 x 1200 screen, pixel (0, 0) becomes (1, 1199).
sc::Vector2 PointerInput::toUiPoint(float windowX, float windowY, int windowW, int windowH,
                                    sc::Vector2 screen) {
    const float w = windowW > 0 ? static_cast<float>(windowW) : screen.x;
    const float h = windowH > 0 ? static_cast<float>(windowH) : screen.y;
    // Pixel centres: the top-left pixel (0, 0) is UI point (0.5, screen.y - 0.5).
    return {(windowX + 0.5f) * screen.x / w, (h - windowY - 0.5f) * screen.y / h};
}

void PointerInput::handleEvent(const SDL_Event& e, sc::Engine& engine, int windowW, int windowH) {
    sc::UiPointer& pointer = engine.module<sc::UiPointer>();
    const sc::Vector2 screen = sc::uiScreenSize(engine);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const sc::Vector2 at =
                toUiPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y), windowW,
                          windowH, screen);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown_ = true;
                pointer.pointerDown(kMousePointer, at);
            } else if (mouseDown_) {
                // Reached only for a press that was passed on and not cancelled since.
                mouseDown_ = false;
                pointer.pointerUp(kMousePointer, at);
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Finger points are 0..1 of the window.
            const float w = static_cast<float>(windowW > 0 ? windowW : 1);
            const float h = static_cast<float>(windowH > 0 ? windowH : 1);
            // toUiPoint adds half a pixel for mouse pixels; a finger position is already exact, so
            // the half is taken off first. With the sizes 800 and 1600, x = 0.5 gives 399.5, then
            // 400, then 800, the middle.
            const sc::Vector2 at =
                toUiPoint(e.tfinger.x * w - 0.5f, e.tfinger.y * h - 0.5f, windowW, windowH, screen);
            const std::int64_t finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A finger gets a new pointer id on its first down; a repeated down without an up
                // keeps the id it has. Ids start at 1, clear of the mouse's 0.
                auto [it, fresh] = fingers_.try_emplace(finger, nextPointer_);
                if (fresh) ++nextPointer_;
                pointer.pointerDown(it->second, at);
            } else if (auto it = fingers_.find(finger); it != fingers_.end()) {
                // Copied first, because erase makes the iterator invalid.
                const int id = it->second;
                fingers_.erase(it);
                pointer.pointerUp(id, at);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            // Moves without the left button held are dropped, so the pointer gets no hovering from
            // here.
            if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer.pointerMove(
                kMousePointer, toUiPoint(static_cast<float>(e.motion.x),
                                         static_cast<float>(e.motion.y), windowW, windowH, screen));
            return;
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            auto it = fingers_.find(static_cast<std::int64_t>(e.tfinger.fingerId));
            if (it == fingers_.end()) return;
            const float w = static_cast<float>(windowW > 0 ? windowW : 1);
            const float h = static_cast<float>(windowH > 0 ? windowH : 1);
            pointer.pointerMove(it->second,
                                toUiPoint(e.tfinger.x * w - 0.5f, e.tfinger.y * h - 0.5f, windowW,
                                          windowH, screen));
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(engine);
            return;
        default:
            return;
    }
}

// nextPointer_ is not reset, so later touches get ids unlike the cancelled ones. A finger still on
// the glass is unknown from now on, and its events are ignored until it goes down again.
void PointerInput::releaseAll(sc::Engine& engine) {
    sc::UiPointer& pointer = engine.module<sc::UiPointer>();
    if (mouseDown_) pointer.pointerCancel(kMousePointer);
    mouseDown_ = false;
    for (const auto& [finger, id] : fingers_)
        pointer.pointerCancel(id);
    fingers_.clear();
}

}  // namespace sc::frontend
