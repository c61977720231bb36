#include "app/SearchOptions.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>

const std::string& optionValue(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
    return args[++i];
}

long long wholeNumber(const std::string& option, const std::string& text, long long min,
                      long long max) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(option + ": \"" + text + "\" is not a whole number from " +
                         std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
}

bool readLimitOption(const std::vector<std::string>& args, std::size_t& i,
                     model::SearchLimits& limits) {
    if (args[i] == "--max-positions") {
        limits.maxPositions =
            static_cast<std::size_t>(wholeNumber(args[i], optionValue(args, i), 1, 1LL << 31));
        return true;
    }
    if (args[i] == "--time-limit") {
        const std::string& option = args[i];
        const std::string& text = optionValue(args, i);
        double seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error != std::errc() || end != text.data() + text.size() || !(seconds >= 0)) {
            throw UsageError(option + ": \"" + text +
                             "\" is not a number of seconds (0 for no limit)");
        }
        limits.maxSeconds = seconds;
        return true;
    }
    return false;
}

std::string limitOptionsHelp(const model::SearchLimits& defaults) {
    const std::string time =
        defaults.maxSeconds > 0 ? std::to_string(static_cast<long long>(defaults.maxSeconds)) + " s"
                                : "none";
    return "  --max-positions N  stop the search after N positions (default " +
           std::to_string(defaults.maxPositions) +
           ")\n"
           "  --time-limit S     stop the search after S seconds (default " +
           time + "; 0 for none)\n";
}

ProgressLine::ProgressLine(std::ostream& err, std::string label)
    : err_(&err), label_(std::move(label)), enabled_(::isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() {
    if (shown_) *err_ << "\r\x1b[2K" << std::flush;
}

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

model::ProgressReport ProgressLine::reporter() {
    if (!enabled_) return {};
    return [this](const model::SearchProgress& progress) { show(progress); };
}
