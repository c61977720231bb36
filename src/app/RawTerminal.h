#pragma once

// The terminal as a game screen: keys arrive one by one without echo, the cursor is
// hidden and the game draws on the alternate screen. Everything is put back when the
// object goes, also after Ctrl-C.

#include <optional>
#include <string>

class RawTerminal {
public:
    enum class Key { None, Up, Down, Left, Right, Enter, Retry, Skip, Hint, Quit };

    // Throws when standard input or output is not a terminal.
    RawTerminal();
    ~RawTerminal();
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    // The next key pressed, or Key::None when none is waiting. Never blocks.
    Key poll();
    // Replaces what the screen shows.
    void draw(const std::string& frame);
    bool interrupted() const;

private:
    std::string pending_;
};
