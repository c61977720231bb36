/*
 * Packs each analytics call into a QuillmarkCall and passes it to dispatch, which queues its JSON
 * line and then raises OnCall. Writing is a separate path: the per-frame step, destruction and
 * Flush empty the queue. Queue and flush mark are shared by all Quillmark components, so it does
 * not matter which of them does the writing.
 */
#include "analytics/Quillmark.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include "analytics/BufferedLineFile.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace Brevant::Analytics::Scripts {

namespace {

// Shared by every Quillmark, like the calls; made on first use, written out at exit.
BufferedLineFile& output() {
    // The default path is worked out once, on first use; changing the environment variable
    // afterwards has no effect.
    static BufferedLineFile file(Quillmark::DefaultOutputPath());
    return file;
}

// The frame in which the waiting lines were last written by a per-frame step.
struct FlushMark {
    // Only compared, never dereferenced, so it may go on naming a world that no longer exists.
    const platform::World* world = nullptr;
    std::uint64_t frame = 0;
};
FlushMark lastFrameFlush;

}  // namespace

void Quillmark::GameStarted(std::string level) {
    // Fields that do not belong to this kind of call keep their defaults, and toJson leaves them
    // out.
    QuillmarkCall call;
    call.call = QuillmarkCallKind::GameStarted;
    call.level = std::move(level);
    dispatch(call);
}

void Quillmark::GameFinished(bool levelComplete, float score, std::string level,
                             std::optional<QuillmarkProperties> extraProperties) {
    QuillmarkCall call;
    call.call = QuillmarkCallKind::GameFinished;
    call.levelComplete = levelComplete;
    call.score = score;
    call.level = std::move(level);
    call.properties = std::move(extraProperties);
    dispatch(call);
}

void Quillmark::CustomEvent(std::string eventName, std::optional<QuillmarkProperties> properties,
                            std::optional<std::string> eventType,
                            std::optional<std::vector<std::string>> providers) {
    QuillmarkCall call;
    call.call = QuillmarkCallKind::CustomEvent;
    call.eventName = std::move(eventName);
    call.properties = std::move(properties);
    call.eventType = std::move(eventType);
    call.providers = std::move(providers);
    dispatch(call);
}

void Quillmark::dispatch(const QuillmarkCall& call) {
    // The line is kept first: a failing listener must not lose it.
    output().add(call.toJson());
    try {
        OnCall.raise(call);
    } catch (const std::exception& e) {
        platform::Log::error(std::string("an analytics listener failed: ") + e.what());
    }
}

std::filesystem::path Quillmark::DefaultOutputPath() {
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv("SKYSTACK_ANALYTICS"); path && *path) return path;
    return "analytics.jsonl";
}

std::filesystem::path Quillmark::OutputPath() {
    return output().path();
}

void Quillmark::SetOutputPath(std::filesystem::path path) {
    output().setPath(std::move(path));
}

bool Quillmark::FileOutputEnabled() {
    return output().enabled();
}

void Quillmark::SetFileOutputEnabled(bool enabled) {
    output().setEnabled(enabled);
}

bool Quillmark::Flush() {
    return output().flush();
}

std::size_t Quillmark::PendingLineCount() {
    return output().pendingCount();
}

void Quillmark::onUpdate(float /*deltaTime*/) {
    const platform::World* w = world();
    const std::uint64_t frame = w->time().frameCount;
    // Two worlds can stand at the same frame number, so both values must match. With two
    // Quillmarks in one world at frame 5, the first writes and the second returns; lines added
    // between them wait for frame 6.
    if (lastFrameFlush.world == w && lastFrameFlush.frame == frame) return;
    // Marked before the write, so a failed one is not tried again in the same frame.
    lastFrameFlush = {w, frame};
    output().flush();
}

void Quillmark::onDestroy() {
    // The frame mark is not consulted here, so lines added after this frame's write still go out.
    output().flush();
}

}  // namespace Brevant::Analytics::Scripts
