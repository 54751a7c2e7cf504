/*
 * The desktop answers to the window's platform questions: whether a display seems present, which
 * GL context to ask for, and who paces the frames.
 */
#include <cstdlib>

#include <SDL.h>

#include "frontend/window_platform.h"

namespace sc::frontend {

const char* const kGlContextName = "OpenGL 3.3 core";

std::string platformMissingDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An empty variable counts as unset. SDL_VIDEODRIVER alone is enough, so a driver such as
    // "dummy" passes without a display.
    const bool any = (x && *x) || (wl && *wl) || (driver && *driver);
    return any ? std::string() : "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
}

void requestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
}

bool platformPacesFrames() {
    return false;
}

}  // namespace sc::frontend
