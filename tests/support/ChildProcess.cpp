/*
 * Starts a program with fork and exec and collects its output and exit status under deadlines.
 * Both read methods draw on one buffer that readMore fills, so bytes past a line break wait there
 * for the next call. wait keeps the status once it has reaped the child, and stop relies on that
 * to know whether there is still a process to signal. runProcess puts the steps in order: read to
 * the end, wait, then read the error file.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

#include "support/TempFolder.h"

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting without limit; zero makes it
// look once and return.
int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command,
                           const std::filesystem::path& stderrFile,
                           const std::map<std::string, std::string>& environment) {
    if (command.empty()) throw std::invalid_argument("ChildProcess: no command");
    int pipeEnds[2];
    // Close-on-exec keeps these descriptors out of the started program, while the dup2 copies made
    // in the child lose the flag and stay open. A write end left open elsewhere would keep the
    // pipe from ever reaching its end.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("ChildProcess: no pipe");
    const int errFile = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (errFile < 0) throw std::runtime_error("ChildProcess: cannot write " + stderrFile.string());
    // Everything the child needs is made before the fork: after it, only system calls.
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Splits at the first equals sign, so "A=b=c" gives the name A and the value "b=c"; an
        // entry without one is dropped.
        const auto equals = text.find('=');
        if (equals != std::string::npos) merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : environment)
        merged[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : merged)
        envText.push_back(name + "=" + value);
    // These pointers, like those in argv, point into the strings themselves, so envText and
    // command must not change until exec has run.
    std::vector<char*> envp;
    for (std::string& entry : envText)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("ChildProcess: cannot fork");
    if (pid_ == 0) {
        // The child: system calls only; exit hard on any failure.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers only a parent that dies after prctl. If the test was gone before
        // that, the parent id no longer matches the one taken before the fork, and the child
        // leaves by itself.
        if (::getppid() != parent) ::_exit(127);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(errFile, STDERR_FILENO);
        // Reads from standard input then meet the end of file at once instead of waiting on the
        // test's own input.
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    ::close(errFile);
    stdout_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    // Stopping comes before closing the pipe, so a child that still writes during its grace period
    // is not hit by a broken pipe.
    stop();
    if (stdout_ >= 0) ::close(stdout_);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The buffer is searched before any waiting, so a line already read comes back even with a
        // zero timeout. With "ab\ncd" buffered, the result is "ab" and "cd" stays; a partial line
        // also stays when the deadline passes.
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        switch (readMore(deadline)) {
            case Read::Some:
                break;
            case Read::TimedOut:
                return std::nullopt;
            case Read::Ended:
                if (buffer_.empty()) return std::nullopt;
                return std::exchange(buffer_, {});  // the last line, without a line break
        }
    }
}

std::optional<std::string> ChildProcess::readToEnd(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    Read read = Read::Some;
    while (read == Read::Some)
        read = readMore(deadline);
    // What has been read so far remains in the buffer for a later call.
    if (read == Read::TimedOut) return std::nullopt;
    return std::exchange(buffer_, {});
}

ChildProcess::Read ChildProcess::readMore(Clock::time_point deadline) {
    for (;;) {
        pollfd ready{stdout_, POLLIN, 0};
        const int waited = ::poll(&ready, 1, millisecondsLeft(deadline));
        // A signal interrupted the wait; the time left is worked out again, so interruptions do
        // not extend the deadline.
        if (waited < 0 && errno == EINTR) continue;
        if (waited <= 0) return Read::TimedOut;
        char chunk[4096];
        const ssize_t got = ::read(stdout_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // Poll also wakes when the writing side has closed, and the read then returns 0, which
        // marks the end.
        if (got <= 0) return Read::Ended;
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return Read::Some;
    }
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
    if (status_) return status_;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int raw = 0;
        const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            // Exit code 3 gives 3, and an end by SIGKILL (9) gives -9, so the sign tells the two
            // apart.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
            return status_;
        }
        // Checked after waitpid, so even a zero timeout looks at the child once.
        if (done < 0 || Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
    // A stored status means the child has been reaped and the system may have given its pid to
    // another process, which must not be signalled.
    if (pid_ <= 0 || status_) return;
    ::kill(pid_, SIGTERM);
    if (wait(grace)) return;
    ::kill(pid_, SIGKILL);
    wait(std::chrono::seconds(5));
}

ProcessResult runProcess(const std::vector<std::string>& command, std::chrono::milliseconds timeout,
                         const std::map<std::string, std::string>& environment) {
    const TempFolder scratch;
    const auto errFile = scratch / "err";
    ProcessResult result;
    {
        ChildProcess child(command, errFile, environment);
        const auto deadline = Clock::now() + timeout;
        // Output is drained before the wait, since a child facing a full pipe would block and
        // never exit. Both steps share one deadline: if reading takes 45 of 60 seconds, the wait
        // gets 15.
        const std::optional<std::string> out =
            child.readToEnd(std::chrono::milliseconds(millisecondsLeft(deadline)));
        const std::optional<int> status =
            child.wait(std::chrono::milliseconds(millisecondsLeft(deadline)));
        // Throwing here destroys the child object, which ends a process that is still running.
        if (!out || !status) throw std::runtime_error(command.front() + " did not finish in time");
        result.out = *out;
        result.status = *status;
    }
    result.err = readFile(errFile);
    return result;
}

std::string runToEnd(const std::vector<std::string>& command, std::chrono::milliseconds timeout,
                     const std::map<std::string, std::string>& environment) {
    const ProcessResult result = runProcess(command, timeout, environment);
    if (result.status != 0)
        throw std::runtime_error(command.front() + " failed with status " +
                                 std::to_string(result.status));
    return result.out;
}

}  // namespace testing_support
