/*
 * Decides from the command line and the presence of a display whether play runs in a window or in
 * the terminal. The two host flags are taken out, and the other arguments are passed on in their
 * order.
 */
#include "desktop/HostChoice.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 7> kWindowOptions = {
    "--automation", "--size", "--no-vsync", "--fps", "--scene-scale", "--stats", "--reduce-motion"};

}  // namespace

// Matches whole arguments, so a value joined to its option, as in "--fps=30", is not recognised.
bool isWindowOption(const std::string& argument) {
    return std::find(kWindowOptions.begin(), kWindowOptions.end(), argument) !=
           kWindowOptions.end();
}

HostChoice choosePlayHost(const std::vector<std::string>& arguments, bool displayAvailable) {
    HostChoice choice;
    bool window = false;
    bool terminal = false;
    std::string windowOption;
    for (const std::string& argument : arguments) {
        if (argument == "--window") {
            window = true;
        } else if (argument == "--terminal") {
            terminal = true;
        } else {
            // The first window option is remembered for the error text; one is enough to force the
            // window.
            if (windowOption.empty() && isWindowOption(argument)) windowOption = argument;
            choice.arguments.push_back(argument);
        }
    }
    if (window && terminal) {
        choice.error = "--window and --terminal: choose one";
    } else if (terminal && !windowOption.empty()) {
        choice.error = windowOption + " is an option of the window, not of the terminal";
    }
    // `--stats` alone picks the window even without a display. Together with `--terminal` it sets
    // the error, and the host is then the terminal.
    choice.forced = window || !windowOption.empty();
    choice.host =
        !terminal && (choice.forced || displayAvailable) ? PlayHost::Window : PlayHost::Terminal;
    return choice;
}

bool environmentHasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as no display.
        if (value && *value) return true;
    }
    return false;
}
