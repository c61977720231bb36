#pragma once

// The keys, one map for every host: arrows and WASD swipe; Enter and space tap the shown
// view's button; H hints; U, Backspace and Ctrl+Z undo; R retries; N skips; M mutes; L shares
// the board's link; T plays today's daily board; Q and Escape quit (where the host can quit).
//
// Keys are named as the browser's KeyboardEvent.key names them ("ArrowUp", "Enter", " ",
// "Backspace", "Escape", "z"); a host with other key codes names its keys that way first.
// Letters count in either case. With Control held only Ctrl+Z means something, so that the
// browser's and the desktop's own shortcuts (Ctrl+R, Ctrl+W) are left to them; keys with
// Alt or Meta held mean nothing.

#include <optional>
#include <string>
#include <string_view>

#include "host/PlayerAction.h"

namespace host {

struct KeyPress {
    std::string_view key;
    bool control = false;
    bool alt = false;  // Alt, Meta, Command or the Super key
};

std::optional<PlayerAction> actionForKey(const KeyPress& press);

// The keys as a usage text shows them, a line each, indented by two spaces.
std::string keysHelp(bool canQuit);

}  // namespace host
