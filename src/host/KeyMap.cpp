/*
 * Turns a key press into a player action through one constant table, and builds the help text that
 * goes with it. A press passes three gates in order: Alt rejects it, Control admits only Z, and
 * what is left is looked up from the top of the table. The help text is written by hand and not
 * derived from the table, so a changed binding needs the same change there.
 */
#include "host/KeyMap.h"

#include <array>
#include <cctype>

namespace host {
namespace {

struct Binding {
    std::string_view key;
    PlayerAction action;
};

// Letters are listed in lower case; a key is compared in lower case when it is one letter.
constexpr std::array<Binding, 20> kBindings{{
    {"ArrowRight", PlayerAction::SwipeRight},
    {"d", PlayerAction::SwipeRight},
    {"ArrowLeft", PlayerAction::SwipeLeft},
    {"a", PlayerAction::SwipeLeft},
    {"ArrowUp", PlayerAction::SwipeUp},
    {"w", PlayerAction::SwipeUp},
    {"ArrowDown", PlayerAction::SwipeDown},
    {"s", PlayerAction::SwipeDown},
    {"Enter", PlayerAction::Tap},
    {" ", PlayerAction::Tap},
    {"h", PlayerAction::Hint},
    {"u", PlayerAction::Undo},
    {"Backspace", PlayerAction::Undo},
    {"r", PlayerAction::Retry},
    {"n", PlayerAction::Skip},
    {"m", PlayerAction::Mute},
    {"l", PlayerAction::Share},
    {"t", PlayerAction::Daily},
    {"q", PlayerAction::Quit},
    {"Escape", PlayerAction::Quit},
}};

// Folds only a one-character key: "D" becomes "d", while "Enter" keeps its capital and must match
// the table exactly. The casts to unsigned char are needed because isalpha and tolower are
// undefined for negative values other than EOF.
std::string lowerLetter(std::string_view key) {
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])))
        return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
    return std::string(key);
}

}  // namespace

std::optional<PlayerAction> actionForKey(const KeyPress& press) {
    if (press.alt) return std::nullopt;
    const std::string key = lowerLetter(press.key);
    // Decided before the table is searched, since Ctrl+R would otherwise find "r" and retry the
    // level.
    if (press.control) {
        // A "Z" typed with Shift or Caps Lock was folded above, so it undoes as well.
        if (key == "z") return PlayerAction::Undo;
        return std::nullopt;
    }
    for (const Binding& binding : kBindings) {
        if (binding.key == key) return binding.action;
    }
    return std::nullopt;
}

std::string keysHelp(bool canQuit) {
    std::string text =
        "  arrows or W A S D   swipe\n"
        "  Enter or space      tap the shown button (start, next level, try again)\n"
        "  H                   hint\n"
        "  U, Backspace, Ctrl+Z undo the last swipe\n"
        "  R                   try the level again\n"
        "  N                   skip to the next level\n"
        "  M                   sound on or off\n"
        "  L                   share the board's link\n"
        "  T                   today's daily board\n";
    if (canQuit) text += "  Q or Escape         quit\n";
    return text;
}

}  // namespace host
