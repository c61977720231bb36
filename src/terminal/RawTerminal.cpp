#include "terminal/RawTerminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

// Provided by the sanitizer runtimes when one is linked in; null otherwise.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));
extern "C" void __asan_set_error_report_callback(void (*callback)(const char*))
    __attribute__((weak));

namespace {

termios gSaved{};
volatile std::sig_atomic_t gRaw = 0;          // the terminal is in the game's mode
volatile std::sig_atomic_t gInterrupted = 0;  // the number of the signal that asked to stop
volatile std::sig_atomic_t gResized = 0;
const char* gSanitizerReport = nullptr;  // AddressSanitizer's report, kept by its runtime

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void writeAll(const char* text, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(STDOUT_FILENO, text + written, size - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

// Async-signal-safe: write(2) and tcsetattr(3) only, once.
void restoreTerminal() {
    if (!gRaw) return;
    gRaw = 0;
    writeAll(kTerminalRestoreSequence, sizeof kTerminalRestoreSequence - 1);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
}

void keepSanitizerReport(const char* report) {
    gSanitizerReport = report;
}

// A sanitizer ends the process: its report went to the game's screen, which restoring
// wipes, so it is written again on the terminal's own screen.
void onSanitizerDeath() {
    const bool wasRaw = gRaw != 0;
    restoreTerminal();
    if (wasRaw && gSanitizerReport) {
        std::size_t length = 0;
        while (gSanitizerReport[length] != '\0')
            ++length;
        while (length > 0) {
            const ssize_t n = ::write(STDERR_FILENO, gSanitizerReport, length);
            if (n <= 0) break;
            gSanitizerReport += n;
            length -= static_cast<std::size_t>(n);
        }
    }
}

void onCrash(int signal) {
    restoreTerminal();
    // The handler was installed with SA_RESETHAND: the signal now does what it would have.
    ::raise(signal);
}

void onStop(int signal) {
    if (gInterrupted) {
        // Asked twice: the game loop did not stop, so stop without it.
        restoreTerminal();
        std::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    gInterrupted = signal;
}

void onResize(int) {
    gResized = 1;
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(signal, &action, nullptr);
}

void installHandlers() {
    static bool once = false;
    if (!once) {
        once = true;
        std::atexit(restoreTerminal);
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onSanitizerDeath);
        if (__asan_set_error_report_callback) __asan_set_error_report_callback(keepSanitizerReport);
    }
    for (const int signal : kStopSignals)
        install(signal, onStop, SA_RESTART);
    for (const int signal : kCrashSignals)
        install(signal, onCrash, SA_RESETHAND | SA_NODEFER);
    install(SIGWINCH, onResize, SA_RESTART);
}

void removeHandlers() {
    for (const int signal : kStopSignals)
        std::signal(signal, SIG_DFL);
    for (const int signal : kCrashSignals)
        std::signal(signal, SIG_DFL);
    std::signal(SIGWINCH, SIG_DFL);
}

}  // namespace

RawTerminal::RawTerminal() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        throw std::runtime_error("this needs a terminal to play in");
    }
    ::tcgetattr(STDIN_FILENO, &gSaved);
    termios raw = gSaved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    // Ctrl+Z undoes a swipe here as in every host: it reaches the game as a key instead of
    // suspending it. Ctrl-C still stops the game.
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    gInterrupted = 0;
    gResized = 0;
    installHandlers();
    gRaw = 1;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l";  // alternate screen, hide the cursor
    writeAll(kEnter, sizeof kEnter - 1);
}

RawTerminal::~RawTerminal() {
    restoreTerminal();
    removeHandlers();
}

bool RawTerminal::interrupted() const {
    return gInterrupted != 0;
}

int RawTerminal::stopSignal() const {
    return gInterrupted;
}

RawTerminal::Size RawTerminal::size() const {
    winsize window{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 ||
        window.ws_row == 0)
        return {};
    return {window.ws_col, window.ws_row};
}

bool RawTerminal::resized() {
    const bool was = gResized != 0;
    gResized = 0;
    return was;
}

std::optional<host::KeyPress> RawTerminal::poll() {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    char buffer[64];
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (::poll(&input, 1, 0) > 0 && (input.revents & POLLIN)) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    while (!pending_.empty()) {
        if (pending_.rfind("\x1b[", 0) == 0 || pending_.rfind("\x1bO", 0) == 0) {
            if (pending_.size() < 3) return std::nullopt;  // the rest of the arrow is on its way
            const char code = pending_[2];
            pending_.erase(0, 3);
            switch (code) {
                case 'A':
                    return host::KeyPress{"ArrowUp"};
                case 'B':
                    return host::KeyPress{"ArrowDown"};
                case 'C':
                    return host::KeyPress{"ArrowRight"};
                case 'D':
                    return host::KeyPress{"ArrowLeft"};
                default:
                    continue;
            }
        }
        const auto c = static_cast<unsigned char>(pending_[0]);
        pending_.erase(0, 1);
        if (c == '\n' || c == '\r') return host::KeyPress{"Enter"};
        if (c == ' ') return host::KeyPress{" "};
        if (c == 0x7f || c == 0x08) return host::KeyPress{"Backspace"};
        if (c == 0x1b) return host::KeyPress{"Escape"};  // alone: no sequence follows it
        if (c == 0x03) return host::KeyPress{"q"};       // Ctrl-C where it is not a signal
        if (c >= 1 && c <= 26)                           // Ctrl and a letter
            return host::KeyPress{kLetters.substr(c - 1, 1), true};
        if (std::isalpha(c)) {
            const auto lower = static_cast<unsigned char>(std::tolower(c));
            return host::KeyPress{kLetters.substr(lower - 'a', 1)};
        }
    }
    return std::nullopt;
}

void RawTerminal::wait(int milliseconds) const {
    if (!pending_.empty()) return;
    // A signal (a resize, Ctrl-C) ends the wait early: poll(2) returns with EINTR.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    ::poll(&input, 1, milliseconds);
}

void RawTerminal::draw(const std::string& frame) {
    writeAll(frame.data(), frame.size());
}
