#pragma once

// Everything a player can do, on every host: the one set of actions that keys, buttons,
// the mouse and touches all come down to. A UI button names the action it stands for in
// its `action` field ("undo", "retry", "hint", ...), which is the name given here.

#include <optional>
#include <string_view>

#include "format/Direction.h"

namespace host {

enum class PlayerAction {
    SwipeRight,
    SwipeLeft,
    SwipeUp,
    SwipeDown,
    Tap,  // the shown view's button: start, next level, try again
    Hint,
    Undo,
    Retry,
    Skip,
    Mute,
    Quit,     // where the host can quit
    Dismiss,  // the notice on screen is read
    Share,    // the link of the board shown: the host's share sheet, clipboard or line
    Daily,    // today's daily board, outside the level list
};

// "swipeRight", ..., "tap", "hint", "undo", "retry", "skip", "mute", "quit", "dismiss",
// "share", "daily".
std::string_view nameOf(PlayerAction action);
// The action of a name as nameOf() spells it; none for any other text.
std::optional<PlayerAction> actionNamed(std::string_view name);

// The swipe of a swipe action; none for the others. An action is what a player asks for
// (keys, buttons and the automation name them), a direction only where the board goes:
// the four swipe actions stand for the four directions and nothing else.
std::optional<Direction> swipeOf(PlayerAction action);
PlayerAction swipeAction(Direction direction);

}  // namespace host
