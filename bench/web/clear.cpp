// The smallest emscripten WebGL2 page: the baseline the game's start is measured against
// (bench/web-start.mjs). It makes a WebGL2 context on #canvas and clears it to the game's
// sky colour on every animation frame; the first clear is marked for the benchmark.

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

bool marked = false;

EM_BOOL clearFrame(double /*now*/, void* /*unused*/) {
    glClearColor(0.53f, 0.77f, 0.94f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!marked) {
        marked = true;
        EM_ASM(performance.mark('clear-first-frame'));
    }
    return EM_TRUE;
}

}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return 1;
    emscripten_webgl_make_context_current(context);
    emscripten_request_animation_frame_loop(clearFrame, nullptr);
    return 0;
}
