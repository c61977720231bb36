#pragma once

// A linked GLSL ES 3.00 program and its uniform locations.
//
// The constructor only sends both stages' compile and the link to the driver; check() asks how
// they went, and waits for the driver. A renderer that checks its programs after making them
// all lets a driver that compiles on threads of its own (a browser's GPU process with
// KHR_parallel_shader_compile) compile them side by side.

#include <string>

#include "render/gl/Gl.h"

namespace render::gl {

class Program {
public:
    Program(const std::string& name, const char* vertexSource, const char* fragmentSource);

    // Throws GlError with the compiler's log, naming the program, when a stage does not
    // compile or the program does not link. Waits for the driver the first time only.
    void check();
    // Whether the driver has finished the compile and link, asked without waiting for it.
    // Only where KHR_parallel_shader_compile is enabled: elsewhere the question is an error.
    bool finished() const;

    GLuint id() const { return program_.get(); }
    // -1 when the program has no such active uniform.
    GLint uniform(const char* uniformName) const;
    void use() const { glUseProgram(program_.get()); }

private:
    std::string name_;
    ShaderName vertex_;  // kept until check(), for the compiler's log
    ShaderName fragment_;
    ProgramName program_;
    bool checked_ = false;
};

}  // namespace render::gl
