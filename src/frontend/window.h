#pragma once
// The window: SDL2 video, an OpenGL 3.3 core context (WebGL 2 in the browser build: see
// window_platform.h), vsync, fullscreen toggle.
// Everything SDL or GL refuses comes back as a message; nothing here aborts.
#include <memory>
#include <string>

#include "platform/services/result.h"

struct SDL_Window;

namespace sc::frontend {

struct WindowOptions {
    std::string title = "sitecrew";
    int width = 1280, height = 720;
    bool hidden = false;  // never shown (screenshots, tests)
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    // Fails when there is no display (no DISPLAY / WAYLAND_DISPLAY, or SDL cannot start its
    // video) or no OpenGL 3.3 core context can be made.
    static Result<std::unique_ptr<Window>> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Why no window can be opened here, or empty when a display seems to be there (checked
    // before SDL starts, so a headless machine never waits on it).
    static std::string missingDisplay();

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    // Size in window units (events, pointer) and in framebuffer pixels (drawing).
    void size(int& width, int& height) const;
    void drawableSize(int& width, int& height) const;
    bool vsyncOn() const { return vsync_; }
    bool hidden() const { return hidden_; }
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    void swap();
    // The driver's name for its renderer ("llvmpipe (LLVM ...)").
    std::string rendererName() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool hidden_ = false;
    bool fullscreen_ = false;
    bool sdlStarted_ = false;
};

}  // namespace sc::frontend
