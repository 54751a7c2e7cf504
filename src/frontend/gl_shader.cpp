#include "frontend/gl_shader.h"

#include <vector>

namespace sc::frontend {

std::string takeGlErrors() {
    std::string out;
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
            default:
                break;
        }
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

Result<GLuint> compile(GLenum stage, const char* header, const char* source,
                       const std::string& label) {
    const GLuint s = glCreateShader(stage);
    if (!s) return Error{label + ": cannot create a shader"};
    const char* parts[] = {header, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = shaderLog(s);
        glDeleteShader(s);
        return Error{label + ": " + log};
    }
    return s;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

Result<void> GlShader::build(const std::string& name, const char* vertexSource,
                             const char* fragmentSource, const char* header) {
    auto vs = compile(GL_VERTEX_SHADER, header, vertexSource, name + " (vertex)");
    if (!vs) return Error{vs.error()};
    auto fs = compile(GL_FRAGMENT_SHADER, header, fragmentSource, name + " (fragment)");
    if (!fs) {
        glDeleteShader(*vs);
        return Error{fs.error()};
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, *vs);
    glAttachShader(p, *fs);
    glLinkProgram(p);
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(p, static_cast<GLsizei>(text.size()), nullptr, text.data());
        glDeleteProgram(p);
        return Error{name + " (link): " + text.data()};
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return {};
}

}  // namespace sc::frontend
