#pragma once

// The terminal as a game screen: keys arrive one by one without echo, the cursor is hidden
// and the game draws on the alternate screen.
//
// The terminal is put back on every way out: when the object goes (q, an error thrown
// through it), after Ctrl-C, SIGTERM or SIGHUP (the first asks the game loop to stop; a
// second one, or a crash signal, restores at once and ends the process as the signal would),
// at exit(), and when a sanitizer ends the process (its death callback). Restoring writes a
// fixed sequence and calls tcsetattr, both async-signal-safe, and happens once.

#include <optional>
#include <string>

#include "host/KeyMap.h"

class RawTerminal {
public:
    struct Size {
        int columns = 80;
        int rows = 24;
    };

    // Throws when standard input or output is not a terminal.
    RawTerminal();
    ~RawTerminal();
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    // The next key pressed, named as the key map names keys (host/KeyMap.h): "ArrowUp",
    // "Enter", " ", "Backspace", "Escape", letters in lower case with Control where it was
    // held (Ctrl+Z). None when no key is waiting. Never blocks.
    std::optional<host::KeyPress> poll();
    // Waits until a key arrives, the terminal is resized, a signal asks to stop, or
    // `milliseconds` have passed.
    void wait(int milliseconds) const;
    // Replaces what the screen shows.
    void draw(const std::string& frame);
    // Whether Ctrl-C, SIGTERM or SIGHUP asked the game to stop.
    bool interrupted() const;
    // The number of that signal, or 0.
    int stopSignal() const;
    // The terminal's size now.
    Size size() const;
    // Whether the terminal was resized since the last call.
    bool resized();

private:
    std::string pending_;
};

// What the terminal is sent when it is put back: the default colours, the cursor shown,
// the main screen back.
inline constexpr char kTerminalRestoreSequence[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
