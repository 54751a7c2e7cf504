#pragma once
// A linked GL program from vertex and fragment sources (the version header is prepended).
// Compile and link failures come back as messages with the driver's log.
#include <string>

#include "frontend/gl_api.h"
#include "platform/services/result.h"

namespace sc::frontend {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // `name` labels errors ("scene shader (fragment): 0:12: ..."); `header` is the version line.
    Result<void> build(const std::string& name, const char* vertexSource,
                       const char* fragmentSource, const char* header = kShaderHeader);
    GLuint id() const { return program_; }
    // -1 when the program has no such active uniform.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void use() const { glUseProgram(program_); }

private:
    GLuint program_ = 0;
};

}  // namespace sc::frontend
