#pragma once

// The baselines' flat fill (bench/web/fill.cpp, bench/window/clear_swap.cpp --fill): one
// triangle larger than the frame, its corners made from the vertex's index, in a colour set
// by the `colour` uniform. Needs a current OpenGL ES 3 (or WebGL2) context and <GLES3/gl3.h>
// included before this.

namespace bench {

inline GLuint compileFlatFillShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The linked program, or 0 when it does not link.
inline GLuint makeFlatFillProgram() {
    const char* vertex = R"(#version 300 es
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(corner, 0.0, 1.0);
})";
    const char* fragment = R"(#version 300 es
precision mediump float;
uniform vec4 colour;
out vec4 result;
void main() { result = colour; })";
    const GLuint program = glCreateProgram();
    const GLuint v = compileFlatFillShader(GL_VERTEX_SHADER, vertex);
    const GLuint f = compileFlatFillShader(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    glDeleteProgram(program);
    return 0;
}

}  // namespace bench
