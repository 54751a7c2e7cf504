#pragma once
// What the window asks of the system it runs on: the desktop (window_platform_desktop.cpp: an
// X11 or Wayland display, an OpenGL 3.3 core context, vsync or a frame limit) or the browser
// (window_platform_web.cpp: the page's canvas, an OpenGL ES 3.0 context that is WebGL 2, frames
// spaced by the browser). One of the two sources is built, chosen by the tool chain.
#include <string>

namespace sc::frontend {

// Why no window can open here ("no display (...)"), empty when one can.
std::string platformMissingDisplay();
// Sets SDL's GL attributes for the context this build draws with; before the window is made.
void requestGlContext();
// The context's name for messages ("OpenGL 3.3 core").
extern const char* const kGlContextName;
// True where the platform spaces the frames itself, so the window must never wait.
bool platformPacesFrames();

}  // namespace sc::frontend
