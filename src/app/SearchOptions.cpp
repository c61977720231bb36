/*
 * Binds the two search limits to command-line options and draws a progress line that is redrawn in
 * place. Search progress is formatted into text and passed to the string overload of show, which
 * does the drawing and sets the flag the destructor reads, so nothing is erased unless something
 * was drawn.
 */
#include "app/SearchOptions.h"

#include <unistd.h>

#include <cstdio>

#include "app/OptionParser.h"
#include "app/OptionValues.h"

void addLimitOptions(OptionParser& parser, model::SearchLimits& limits) {
    // The help text shows whole seconds, cut and not rounded: 2.5 reads as "default 2".
    const std::string time = limits.maxSeconds > 0
                                 ? "default " +
                                       std::to_string(static_cast<long long>(limits.maxSeconds)) +
                                       "; 0 for none"
                                 : "default 0: none";
    parser
        .value("--max-positions", "N",
               "stop the search after N positions (default " + std::to_string(limits.maxPositions) +
                   ")",
               [&limits](const std::string& text) {
                   limits.maxPositions = static_cast<std::size_t>(wholeNumber(
                       "--max-positions", text, 1, static_cast<long long>(model::kMostPositions)));
               })
        .value("--time-limit", "S", "stop the search after S seconds (" + time + ")",
               [&limits](const std::string& text) {
                   limits.maxSeconds = secondsFrom("--time-limit", text, 0.0, 1e9);
               });
}

ProgressLine::ProgressLine(std::ostream& err, std::string label)
    : err_(&err), label_(std::move(label)), enabled_(::isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() {
    if (shown_) *err_ << "\r\x1b[2K" << std::flush;
}

// The carriage return and ESC[2K wipe the whole line first, so a short text leaves no tail of a
// longer one.
void ProgressLine::show(const std::string& text) {
    if (!enabled_) return;
    *err_ << "\r\x1b[2K" << label_ << text << std::flush;
    shown_ = true;
}

void ProgressLine::show(const model::SearchProgress& progress) {
    char text[128];
    std::snprintf(text, sizeof text, "%zu positions, %d swipes deep, %.1f s", progress.positions,
                  progress.depth, progress.seconds);
    show(std::string(text));
}

// The callback holds `this`, so the line must outlive the search that calls it. Empty when nothing
// would be drawn.
model::ProgressReport ProgressLine::reporter() {
    if (!enabled_) return {};
    return [this](const model::SearchProgress& progress) { show(progress); };
}
