/*
 * Forks, runs the given function in the child and sends its text through a pipe to the parent,
 * which reads to the end and then reaps the child. Setup failures and standard exceptions come
 * back as text too, so a caller has just one string to check.
 */
#include "support/ForkedChild.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace testing_support {
namespace {

constexpr uid_t kNobody = 65534;

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // One write may take only part of the text, so the loop goes on from the bytes already sent.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

unsigned unprivilegedUserId() {
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}

std::string inChildProcess(const std::function<std::string()>& body, bool unprivileged) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "cannot make a pipe";
    const pid_t child = ::fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string result;
        // Groups go first and the user last, because after setuid the process may no longer change
        // its groups.
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            result = "cannot become an unprivileged user";
        } else {
            try {
                result = body();
            } catch (const std::exception& e) {
                result = std::string("the child threw: ") + e.what();
            }
        }
        writeAll(pipeEnds[1], result);
        ::close(pipeEnds[1]);
        ::_exit(0);  // no test teardown in the child
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own write end, or this loop would never see the end. Reading
    // before waitpid keeps a child with a long text from blocking on a full pipe.
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) return "the child died: " + text;
    return text;
}

}  // namespace testing_support
