#pragma once

// Which host `skystack play` runs: the window when a display is there, the terminal
// otherwise; --window and --terminal force one, and the window's own options
// (--automation and the others below) imply the window.

#include <string>
#include <vector>

enum class PlayHost { Window, Terminal };

struct HostChoice {
    PlayHost host = PlayHost::Terminal;
    // The window was chosen by the user (--window or one of its options), not only because a
    // display is there: when it cannot open, that is an error, not a reason to fall back.
    bool forced = false;
    // The arguments without --window and --terminal, for the chosen host.
    std::vector<std::string> arguments;
    // Set when the arguments contradict each other; the command then fails with it.
    std::string error;
};

// Options that only the window understands (each but --automation, --no-vsync, --stats and
// --reduce-motion takes a value).
bool isWindowOption(const std::string& argument);

// `displayAvailable`: whether the environment names a display (DISPLAY or WAYLAND_DISPLAY).
HostChoice choosePlayHost(const std::vector<std::string>& arguments, bool displayAvailable);

// Whether DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool environmentHasDisplay();
