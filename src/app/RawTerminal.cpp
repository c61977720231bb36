/*
 * Puts the terminal into character-wise, silent input on the alternate screen for the life of an
 * object, and decodes key bytes on request. The saved settings and the interrupt flag are shared
 * by the whole process, so one object at a time may live: a second would save the raw settings as
 * those to restore.
 */
#include "app/RawTerminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace {

termios gSaved{};
volatile std::sig_atomic_t gInterrupted = 0;

// Sets the flag and nothing more; restoring the terminal is left to the destructor, once the
// caller has seen interrupted().
void onSignal(int) {
    gInterrupted = 1;
}

// write may take only part of the text, so the loop goes on from where it stopped; a result of 0
// or less drops the rest.
void writeAll(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

RawTerminal::RawTerminal() {
    // Checked before anything is changed, because no destructor runs after a constructor throws.
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        throw std::runtime_error("this needs a terminal to play in");
    }
    ::tcgetattr(STDIN_FILENO, &gSaved);
    termios raw = gSaved;
    // The bit for signal keys is left alone, so Ctrl-C can still arrive as SIGINT.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // With both at 0, read returns at once with whatever is there.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    writeAll("\x1b[?1049h\x1b[?25l");  // alternate screen, hide the cursor
}

RawTerminal::~RawTerminal() {
    writeAll("\x1b[0m\x1b[?25h\x1b[?1049l");
    ::tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

bool RawTerminal::interrupted() const {
    return gInterrupted != 0;
}

RawTerminal::Key RawTerminal::poll() {
    char buffer[64];
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (::poll(&input, 1, 0) > 0 && (input.revents & POLLIN)) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    // Returns at most one key a call; later bytes stay in pending_ for the next calls, and unknown
    // ones are dropped on the way.
    while (!pending_.empty()) {
        if (pending_.rfind("\x1b[", 0) == 0 || pending_.rfind("\x1bO", 0) == 0) {
            if (pending_.size() < 3) return Key::None;  // the rest of the arrow is on its way
            const char code = pending_[2];
            pending_.erase(0, 3);
            switch (code) {
                case 'A':
                    return Key::Up;
                case 'B':
                    return Key::Down;
                case 'C':
                    return Key::Right;
                case 'D':
                    return Key::Left;
                // Goes on with the outer loop: the three bytes are already gone.
                default:
                    continue;
            }
        }
        const char c = pending_[0];
        pending_.erase(0, 1);
        switch (c) {
            case 'w':
            case 'W':
                return Key::Up;
            case 's':
            case 'S':
                return Key::Down;
            case 'a':
            case 'A':
                return Key::Left;
            case 'd':
            case 'D':
                return Key::Right;
            case 'h':
            case 'H':
                return Key::Hint;
            case '\n':
            case '\r':
            case ' ':
                return Key::Enter;
            case 'r':
            case 'R':
                return Key::Retry;
            case 'n':
            case 'N':
                return Key::Skip;
            case 'q':
            case 'Q':
            // Byte 3 is Ctrl-C when the terminal delivers it as input.
            case 3:
                return Key::Quit;
            default:
                break;
        }
    }
    return Key::None;
}

void RawTerminal::draw(const std::string& frame) {
    writeAll("\x1b[H\x1b[2J" + frame);
}
