#pragma once
// The OpenGL functions the front end uses: the 3.3 core profile, limited by habit to what
// OpenGL ES 3.0 also offers (no geometry shaders, no polygon modes), so a phone build only
// swaps this header and the shader version line. Only src/frontend includes it.
// The browser build (WebGL 2) takes the same functions from the ES 3.0 header.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <string>

namespace sc::frontend {

// The first line of every shader: desktop GL 3.3 core here ("#version 300 es" plus default
// precisions on a phone). The shader bodies are written so that nothing else changes.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader = "#version 300 es\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif
// The phone's header (also accepted by desktop drivers with ARB_ES3_compatibility, which is how
// the tests check the shaders stay within GLSL ES 3.00).
inline constexpr const char* kEsShaderHeader = "#version 300 es\n";

// Pending GL errors as text ("GL_INVALID_ENUM, ..."), empty when none; clears them.
std::string takeGlErrors();

}  // namespace sc::frontend
