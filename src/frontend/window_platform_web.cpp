#include <emscripten.h>

#include <SDL.h>

#include "frontend/window_platform.h"

namespace sc::frontend {

namespace {
// node runs the same module headless: it has no page to draw on.
// clang-format off
EM_JS(int, pageHasCanvas, (), {
    return (typeof document !== "undefined" && !!Module["canvas"]) ? 1 : 0;
});
// clang-format on
}  // namespace

const char* const kGlContextName = "WebGL 2 (OpenGL ES 3.0)";

std::string platformMissingDisplay() {
    return pageHasCanvas() ? std::string() : "no display (no page canvas)";
}

void requestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

bool platformPacesFrames() {
    return true;
}

}  // namespace sc::frontend
