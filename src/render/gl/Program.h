#pragma once

// A linked GLSL ES 3.00 program and its uniform locations.

#include <string>

#include "render/gl/Gl.h"

namespace render::gl {

class Program {
public:
    // Compiles and links; throws GlError with the compiler's log, naming `name`.
    Program(const std::string& name, const char* vertexSource, const char* fragmentSource);

    GLuint id() const { return program_.get(); }
    // -1 when the program has no such active uniform.
    GLint uniform(const char* uniformName) const;
    void use() const { glUseProgram(program_.get()); }

private:
    ProgramName program_;
};

}  // namespace render::gl
