/*
 * Drains OpenGL's pending errors into one comma-separated text, empty when there were none.
 */
#include "frontend/gl_api.h"

namespace sc::frontend {

std::string takeGlErrors() {
    std::string out;
    // Each glGetError call returns and clears one flag, so several may be waiting; the limit ends
    // the loop even if the call keeps reporting errors.
    for (int guard = 0; guard < 16; ++guard) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        const char* name = "GL error";
        switch (e) {
            case GL_INVALID_ENUM:
                name = "GL_INVALID_ENUM";
                break;
            case GL_INVALID_VALUE:
                name = "GL_INVALID_VALUE";
                break;
            case GL_INVALID_OPERATION:
                name = "GL_INVALID_OPERATION";
                break;
            case GL_INVALID_FRAMEBUFFER_OPERATION:
                name = "GL_INVALID_FRAMEBUFFER_OPERATION";
                break;
            case GL_OUT_OF_MEMORY:
                name = "GL_OUT_OF_MEMORY";
                break;
            // An unlisted code keeps the general name set above.
            default:
                break;
        }
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace sc::frontend
