/*
 * Hands two shader stages to the driver, links them, and reports a failure only when asked. The
 * constructor queries no result; check() reads the link status, fetches the log of whatever
 * failed, gives up both shader objects and throws or marks the program checked. finished() can be
 * polled in between to learn whether check() would have to wait.
 */
#include "render/gl/Program.h"

#include <algorithm>
#include <vector>

namespace render::gl {
namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // Room for at least one character, zero-filled, so that an empty log still reads as a
    // terminated string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

bool compiled(GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE;
}

}  // namespace

Program::Program(const std::string& name, const char* vertexSource, const char* fragmentSource)
    : name_(name),
      vertex_(compile(GL_VERTEX_SHADER, vertexSource)),
      fragment_(compile(GL_FRAGMENT_SHADER, fragmentSource)),
      program_(glCreateProgram()) {
    glAttachShader(program_.get(), vertex_.get());
    glAttachShader(program_.get(), fragment_.get());
    // Linked without asking whether the stages compiled: a stage that did not makes the link fail,
    // which check() then finds.
    glLinkProgram(program_.get());
}

// One question to the driver when all went well, instead of three (a browser's GPU process
// answers each with a round trip); the stages are asked about only when the link failed.
void Program::check() {
    if (checked_) return;
    GLint ok = GL_FALSE;
    glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
    std::string failure;
    if (!ok) {
        // The stage that failed names itself; a link error otherwise.
        if (!compiled(vertex_.get())) {
            failure = name_ + " vertex shader does not compile: " + shaderLog(vertex_.get());
        } else if (!compiled(fragment_.get())) {
            failure = name_ + " fragment shader does not compile: " + shaderLog(fragment_.get());
        } else {
            GLint length = 0;
            glGetProgramiv(program_.get(), GL_INFO_LOG_LENGTH, &length);
            std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
            glGetProgramInfoLog(program_.get(), length, nullptr, text.data());
            failure = name_ + " program does not link: " + text.data();
        }
    }
    // Only after the logs are read, and before the throw, so the shaders are released on both
    // paths; a linked program no longer needs them.
    vertex_.reset();
    fragment_.reset();
    if (!failure.empty()) throw GlError(failure);
    checked_ = true;
}

bool Program::finished() const {
    // A checked program has been waited for already, so this answer needs neither the driver nor
    // the extension.
    if (checked_) return true;
    constexpr GLenum kCompletionStatus = 0x91B1;  // GL_COMPLETION_STATUS_KHR
    GLint done = GL_FALSE;
    glGetProgramiv(program_.get(), kCompletionStatus, &done);
    return done == GL_TRUE;
}

GLint Program::uniform(const char* uniformName) const {
    // Asks the driver on every call, as no location is kept here.
    return glGetUniformLocation(program_.get(), uniformName);
}

}  // namespace render::gl
