/*
 * Owns one SDL window and its GL context, from start-up to teardown. open() builds them step by
 * step and the destructor undoes whatever was reached, so a half-built window can be dropped at
 * any failure. The remaining methods pass the stored handles to SDL or GL and rely on open()
 * having succeeded.
 */
#include "frontend/window.h"

#include <SDL.h>

#include "frontend/gl_api.h"
#include "frontend/window_platform.h"

namespace sc::frontend {

std::string Window::missingDisplay() {
    return platformMissingDisplay();
}

Result<std::unique_ptr<Window>> Window::open(const WindowOptions& o) {
    if (std::string why = missingDisplay(); !why.empty()) return Error{why};
    std::unique_ptr<Window> w(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Error{std::string("no display: SDL cannot start its video (") + SDL_GetError() +
                     ")"};
    // Set only once SDL has started, so the destructor's quit balances a successful init.
    w->sdlStarted_ = true;
    // GL attributes take effect at window creation, so they all have to be set before
    // SDL_CreateWindow.
    requestGlContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->hidden_ = o.hidden;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.width, o.height, flags);
    if (!w->window_) return Error{std::string("cannot open a window: ") + SDL_GetError()};
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_)
        return Error{std::string("no ") + kGlContextName + " context: " + SDL_GetError()};
    if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0)
        return Error{std::string("cannot use the OpenGL context: ") + SDL_GetError()};
    // A hidden window gets no vertical blank on some systems: its swaps must not wait for one.
    // The browser spaces frames itself (its animation frames).
    if (platformPacesFrames()) {
        w->vsync_ = true;
    } else {
        // vsync_ records what was granted, not what was asked: a refused interval leaves it false,
        // and the next line then turns waiting off.
        w->vsync_ = o.vsync && !o.hidden && SDL_GL_SetSwapInterval(1) == 0;
        if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    }
    return w;
}

Window::~Window() {
    // Reverse order of creation: the context goes before its window, and SDL's video last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::size(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void Window::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::toggleFullscreen() {
    const bool next = !fullscreen_;
    // The flag follows only a successful switch, so after a refusal the next toggle tries the same
    // mode again.
    if (SDL_SetWindowFullscreen(window_, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = next;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

std::string Window::rendererName() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    // glGetString gives null on an error, and building a std::string from null is undefined.
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}

}  // namespace sc::frontend
