/*
 * Sends each message to one process-wide sink, or to stderr while that sink is empty. The level
 * helpers go through write, which looks the sink up on every call, so a new sink takes effect with
 * the next message. LogCapture installs itself as the sink and puts the former one back when
 * destroyed, so nested captures must end in reverse order of their creation.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace platform {
namespace {

// A function-local static is built on first use, so code that logs during static initialisation
// still finds a constructed sink.
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

void writeToStderr(LogLevel level, std::string_view message) {
    std::string line;
    if (level != LogLevel::Info) {
        line += toString(level);
        line += ": ";
    }
    line += message;
    line += '\n';
    // The line is assembled first so that it goes out in one call; a warning "low" becomes
    // "warning: low", while info has no prefix.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

std::string_view toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown";
}

namespace Log {

void write(LogLevel level, std::string_view message) {
    if (const Sink& sink = currentSink()) {
        sink(level, message);
    } else {
        writeToStderr(level, message);
    }
}

void info(std::string_view message) {
    write(LogLevel::Info, message);
}
void warning(std::string_view message) {
    write(LogLevel::Warning, message);
}
void error(std::string_view message) {
    write(LogLevel::Error, message);
}

Sink setSink(Sink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace Log

LogCapture::LogCapture(bool echoToStderr) {
    previous_ = Log::setSink([this, echoToStderr](LogLevel level, std::string_view message) {
        // The view may not outlive the call, so the entry keeps its own copy of the text.
        entries_.push_back({level, std::string(message)});
        // The echo goes straight to stderr, not to the sink this capture replaced.
        if (echoToStderr) writeToStderr(level, message);
    });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

std::vector<std::string> LogCapture::messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.level == level) out.push_back(e.message);
    }
    return out;
}

std::size_t LogCapture::count(LogLevel level, std::string_view message) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const auto& e) { return e.level == level && e.message == message; }));
}

bool LogCapture::contains(LogLevel level, std::string_view message) const {
    return count(level, message) > 0;
}

}  // namespace platform
