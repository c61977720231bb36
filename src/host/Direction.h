#pragma once

// The four swipe directions under each of their names: the letters of swipe strings (R, L,
// U, D, as `skystack sim --swipes` reads them and `skystack solve` writes them), the unit
// vectors that the swipe gesture raises in screen space, where y grows upward, and the move
// command's own directions and their names.
//
//   directionFromLetter('U')          Direction::UP
//   letterOf(Direction::UP)           'U'
//   screenVector(Direction::UP)       {0, 1}
//   nameOf(Direction::UP)             "UP"

#include <array>
#include <optional>
#include <string_view>

#include "platform/Math.h"
#include "turn/MoveBuildingsCommand.h"

namespace host {

using Direction = MoveBuildingsCommand::MoveDirection;

// Right, left, up, down: the order in which the tools try them.
inline constexpr std::array<Direction, 4> kDirections{Direction::RIGHT, Direction::LEFT,
                                                      Direction::UP, Direction::DOWN};

// The direction of an upper-case letter; none for any other character.
std::optional<Direction> directionFromLetter(char letter);
char letterOf(Direction direction);
// The unit vector of a swipe that way on the screen.
platform::Vec2 screenVector(Direction direction);
// "UP", "DOWN", "RIGHT" or "LEFT", as the command declares them; "?" for a value that is
// none of the four.
std::string_view nameOf(Direction direction);

}  // namespace host
