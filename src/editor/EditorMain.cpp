// The editor's module (skystack-editor.js and .wasm): web/editor.js calls it on the page to
// read and write level files, and web/editor-worker.js in a worker to check them, so that a
// search of millions of positions never holds up the page; the game's page has that worker
// make its daily board. Each call answers a JSON text (see
// EditorCalls.h) that stays valid until the next call.

#include <emscripten/emscripten.h>

#include <string>

#include "editor/EditorCalls.h"

// clang-format off
// How far a check has come, for the worker to pass on: Module.progress(positions, depth).
EM_JS(void, skystack_editor_progress, (double positions, int depth), {
    if (Module.progress) Module.progress(positions, depth);
});
// clang-format on

namespace {

std::string& answer() {
    static std::string text;
    return text;
}

const char* answered(std::string text) {
    answer() = std::move(text);
    return answer().c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* skystack_editor_read(const char* text, const char* source) {
    return answered(editor::readLevel(text, source));
}

EMSCRIPTEN_KEEPALIVE const char* skystack_editor_write(const char* text, const char* source) {
    return answered(editor::writeLevel(text, source));
}

EMSCRIPTEN_KEEPALIVE const char* skystack_editor_check(const char* text, const char* source,
                                                       double maxPositions) {
    return answered(editor::checkLevel(
        text, source, static_cast<std::size_t>(maxPositions),
        [](const model::SearchProgress& progress) {
            skystack_editor_progress(static_cast<double>(progress.positions), progress.depth);
        }));
}

EMSCRIPTEN_KEEPALIVE const char* skystack_editor_code(const char* text, const char* source) {
    return answered(editor::boardCode(text, source));
}

EMSCRIPTEN_KEEPALIVE const char* skystack_editor_link(const char* link) {
    return answered(editor::levelOfLink(link));
}

EMSCRIPTEN_KEEPALIVE const char* skystack_editor_daily(const char* date) {
    return answered(editor::dailyLevel(date));
}

EMSCRIPTEN_KEEPALIVE const char* skystack_editor_colours() {
    return answered(editor::shippedColours());
}

}  // extern "C"

int main() {
    return 0;
}
