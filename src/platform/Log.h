#pragma once

// The engine's log: plain messages at three levels. Messages go to stderr unless a sink
// is installed; tests install a LogCapture to read what was written.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

std::string_view toString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

namespace Log {
void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void write(LogLevel level, std::string_view message);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Replaces the sink and returns the previous one; an empty sink restores stderr.
Sink setSink(Sink sink);
}  // namespace Log

// Collects every message written while it exists; restores the previous sink when it goes.
class LogCapture {
public:
    explicit LogCapture(bool echoToStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<std::string> messages(LogLevel level) const;
    bool contains(LogLevel level, std::string_view message) const;
    std::size_t count(LogLevel level, std::string_view message) const;
    void clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Log::Sink previous_;
};

}  // namespace platform
