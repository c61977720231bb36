#pragma once

// `skystack play` in a desktop window: the game shell (host/GameShell.h) on the real clock,
// drawn only while something moves, with the mouse, touch and the keys as input, sound, and
// with --automation a JSON line on stdout after every frame in which the state changed
// (docs/automation.md).

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "desktop/SdlWindow.h"

namespace desktop {

// Thrown when the window cannot open; the play command may fall back to the terminal.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window's options, as `skystack play` reads them.
struct WindowPlayOptions {
    std::optional<std::filesystem::path> store;
    std::optional<std::filesystem::path> content;
    bool automation = false;
    WindowSettings window;
    std::optional<int> fps;  // the frame limit without vsync; none: the display's rate
    // The share of the pixels moving scenes are drawn at; none: chosen from the frames.
    std::optional<float> sceneScale;
    bool stats = false;
    bool reducedMotion = false;        // no camera shake, a short confetti
    std::optional<std::string> board;  // a board's code or link to play first
};

// Returns the exit status: 0 after the player quits, 2 for a game that cannot start. Throws
// WindowUnavailable when no window can be opened, before anything of the game has run.
int runWindowPlay(const WindowPlayOptions& options, const char* argv0, std::ostream& out,
                  std::ostream& err);

}  // namespace desktop
