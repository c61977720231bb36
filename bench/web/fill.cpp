// The clear page (clear.cpp) that also paints its whole canvas: each animation frame clears
// it and draws N flat triangles over all of it (fill.html?layers=N, 1 by default). With one,
// it is the least a frame that paints every pixel pays, whatever it paints
// (bench/web-start.mjs); with more, what each whole-canvas layer adds. fill.html?aa=0 makes
// the canvas without multisampling.

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "gl/FlatFill.h"

namespace {

GLuint program = 0;
GLuint vertices = 0;
GLint colour = -1;
int layers = 1;
int frames = 0;

EM_BOOL fillFrame(double /*now*/, void* /*unused*/) {
    glClearColor(0.53f, 0.77f, 0.94f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glBindVertexArray(vertices);
    ++frames;
    for (int layer = 0; layer < layers; ++layer) {
        // A colour that changes, so that no frame is the same as the last.
        glUniform4f(colour, static_cast<float>((frames + layer) % 64) / 64.0f, 0.77f, 0.94f, 1.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    return EM_TRUE;
}

}  // namespace

int main() {
    layers = EM_ASM_INT({
        const n = new URLSearchParams(location.search).get('layers');
        return n == null ? 1 : Math.max(0, Math.min(64, Number(n) | 0));
    });
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    // JavaScript's `==`: clang-format would split a `===` in two.
    attributes.antialias =
        EM_ASM_INT(return new URLSearchParams(location.search).get('aa') == '0' ? 0 : 1);
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return 1;
    emscripten_webgl_make_context_current(context);
    program = bench::makeFlatFillProgram();
    colour = glGetUniformLocation(program, "colour");
    glGenVertexArrays(1, &vertices);
    if (program == 0) {
        EM_ASM(console.error('the fill page: its program does not link'));
        return 1;
    }
    emscripten_request_animation_frame_loop(fillFrame, nullptr);
    return 0;
}
