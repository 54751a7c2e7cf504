#pragma once
// The hidden window the window tests drive by hand: a session stepping 1/60 s per frame, without
// sound. Without a display (CTest runs these under xvfb-run) the cases skip.
#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/window_session.h"

namespace sc::frontend::testing {

inline bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The session, or null with `why` set when there is no display or the window does not open.
inline std::unique_ptr<WindowSession> openTestSession(int width, int height, std::string& why) {
    if (!haveDisplay()) {
        why = "no display (CTest runs this under xvfb-run)";
        return nullptr;
    }
    WindowOptions o;
    o.hidden = true;
    o.width = width;
    o.height = height;
    auto window = Window::open(o);
    if (!window) {
        why = window.error();
        return nullptr;
    }
    SessionOptions s;
    s.fixedStep = 1.0 / 60.0;
    s.sound = false;
    return std::make_unique<WindowSession>(std::move(window.value()), s);
}

}  // namespace sc::frontend::testing
