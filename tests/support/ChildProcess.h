#pragma once

// A program started beside the test, for end-to-end tests that talk to it while it runs:
// its standard output is read line by line with a deadline, its standard error goes to a
// file, and it is ended when the value goes away (SIGTERM, then SIGKILL after a grace
// period). The child also gets SIGKILL should the test process die first, so no Xvfb or
// game outlives a crashed test.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    // `environment` entries are added to (or replace) the test's own environment.
    ChildProcess(std::vector<std::string> command, const std::filesystem::path& stderrFile,
                 const std::map<std::string, std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its standard output, without the line break; none when the deadline
    // passes first or the output ends.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // The rest of its standard output, as it wrote it; none when the deadline passes before
    // the output ends.
    std::optional<std::string> readToEnd(std::chrono::milliseconds timeout);

    // Waits for it to exit on its own; its exit status, -signal when a signal ended it, or
    // none when the deadline passes first.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    // SIGTERM, and SIGKILL if it has not gone after `grace`.
    void stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

    pid_t pid() const { return pid_; }

private:
    enum class Read { Some, Ended, TimedOut };
    // Adds what the output holds to the buffer, waiting until `deadline` for some.
    Read readMore(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string buffer_;
    std::optional<int> status_;
};

// What a program that ran to its end left: its exit status (-signal when a signal ended
// it) and everything it wrote.
struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a command to its end (argv form, no shell). Throws std::runtime_error when it
// outlives the timeout (it is ended then).
ProcessResult runProcess(const std::vector<std::string>& command,
                         std::chrono::milliseconds timeout = std::chrono::seconds(60),
                         const std::map<std::string, std::string>& environment = {});

// runProcess, for a command that must succeed: its standard output; throws
// std::runtime_error when it fails.
std::string runToEnd(const std::vector<std::string>& command,
                     std::chrono::milliseconds timeout = std::chrono::seconds(60),
                     const std::map<std::string, std::string>& environment = {});

}  // namespace testing_support
