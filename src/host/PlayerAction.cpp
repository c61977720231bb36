/*
 * Translates player actions to and from their text names, and swipe actions to and from board
 * directions. Both name lookups walk one shared table, so actionNamed() gives back the action that
 * nameOf() spelled. The two swipe functions are separate switches that must stay each other's
 * inverse.
 */
#include "host/PlayerAction.h"

#include <array>
#include <utility>

namespace host {
namespace {

// The size must equal the number of rows: a spare slot would be value-initialised to SwipeRight
// with an empty name, and actionNamed("") would then find it.
constexpr std::array<std::pair<PlayerAction, std::string_view>, 14> kNames{{
    {PlayerAction::SwipeRight, "swipeRight"},
    {PlayerAction::SwipeLeft, "swipeLeft"},
    {PlayerAction::SwipeUp, "swipeUp"},
    {PlayerAction::SwipeDown, "swipeDown"},
    {PlayerAction::Tap, "tap"},
    {PlayerAction::Hint, "hint"},
    {PlayerAction::Undo, "undo"},
    {PlayerAction::Retry, "retry"},
    {PlayerAction::Skip, "skip"},
    {PlayerAction::Mute, "mute"},
    {PlayerAction::Quit, "quit"},
    {PlayerAction::Dismiss, "dismiss"},
    {PlayerAction::Share, "share"},
    {PlayerAction::Daily, "daily"},
}};

}  // namespace

std::string_view nameOf(PlayerAction action) {
    for (const auto& [known, name] : kNames) {
        if (known == action) return name;
    }
    // Reached only by an action without a row in kNames; "?" itself names no action.
    return "?";
}

std::optional<PlayerAction> actionNamed(std::string_view name) {
    for (const auto& [action, known] : kNames) {
        if (known == name) return action;
    }
    return std::nullopt;
}

std::optional<Direction> swipeOf(PlayerAction action) {
    switch (action) {
        case PlayerAction::SwipeRight:
            return Direction::Right;
        case PlayerAction::SwipeLeft:
            return Direction::Left;
        case PlayerAction::SwipeUp:
            return Direction::Up;
        case PlayerAction::SwipeDown:
            return Direction::Down;
        default:
            return std::nullopt;
    }
}

PlayerAction swipeAction(Direction direction) {
    switch (direction) {
        case Direction::Right:
            return PlayerAction::SwipeRight;
        case Direction::Left:
            return PlayerAction::SwipeLeft;
        case Direction::Up:
            return PlayerAction::SwipeUp;
        case Direction::Down:
            break;
    }
    return PlayerAction::SwipeDown;
}

}  // namespace host
