#pragma once

// `skystack play` in a desktop window: the game on the real clock, drawn only while
// something moves, with the mouse, touch and the keys as input, sound, and with
// --automation a JSON line on stdout after every frame in which the state changed
// (docs/automation.md).

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace desktop {

// Thrown when the window cannot open; the play command may fall back to the terminal.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `arguments` without --window and --terminal. Returns the exit status: 0 after the player
// quits, 2 for bad options or a game that cannot start. Throws WindowUnavailable when no
// window can be opened, before anything of the game has run.
int runWindowPlay(const std::vector<std::string>& arguments, const char* argv0, std::ostream& out,
                  std::ostream& err);

}  // namespace desktop
