/*
 * Compiles a vertex and a fragment source, links them and keeps the program only if every step
 * worked. A failed step returns the driver's log and frees what the attempt had made.
 */
#include "frontend/gl_shader.h"

#include <vector>

namespace sc::frontend {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero; at least one byte is kept so an empty log still
    // reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

Result<GLuint> compile(GLenum stage, const char* header, const char* source,
                       const std::string& label) {
    const GLuint s = glCreateShader(stage);
    if (!s) return Error{label + ": cannot create a shader"};
    // GL joins the two strings, which puts the version line ahead of everything in the body.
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
    // A shader attached to a program is only marked for deletion here and goes away with the
    // program.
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
    // The old program is replaced only now, so a failed rebuild leaves the previous one in use.
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return {};
}

}  // namespace sc::frontend
