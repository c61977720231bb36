#include "render/gl/Program.h"

#include <algorithm>
#include <vector>

namespace render::gl {
namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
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

// Both stages are compiled and the program linked before the driver is asked how it went:
// one wait for the driver instead of three (a browser's GPU process answers each question
// with a round trip), and the stages compile side by side where the driver can.
Program::Program(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = ProgramName(glCreateProgram());
    glAttachShader(program_.get(), vertex);
    glAttachShader(program_.get(), fragment);
    glLinkProgram(program_.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
    std::string failure;
    if (!ok) {
        // The stage that failed names itself; a link error otherwise.
        if (!compiled(vertex)) {
            failure = name + " vertex shader does not compile: " + shaderLog(vertex);
        } else if (!compiled(fragment)) {
            failure = name + " fragment shader does not compile: " + shaderLog(fragment);
        } else {
            GLint length = 0;
            glGetProgramiv(program_.get(), GL_INFO_LOG_LENGTH, &length);
            std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
            glGetProgramInfoLog(program_.get(), length, nullptr, text.data());
            failure = name + " program does not link: " + text.data();
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!failure.empty()) throw GlError(failure);
}

GLint Program::uniform(const char* uniformName) const {
    return glGetUniformLocation(program_.get(), uniformName);
}

}  // namespace render::gl
