#pragma once

// The four swipe directions under each of their names: the letters of swipe strings (R, L,
// U, D, read and written by the rules model's model/Direction.h, the one reader of swipe
// strings, whose directions fromModel and toModel map onto the game's), the unit
// vectors that the swipe gesture raises in screen space, where y grows upward, and the move
// command's own directions and their names.
//
//   directionFromLetter('U')          Direction::UP
//   letterOf(Direction::UP)           'U'
//   screenVector(Direction::UP)       {0, 1}
//   nameOf(Direction::UP)             "UP"
//   fromModel(model::Direction::Up)   Direction::UP

#include <array>
#include <optional>
#include <string_view>

#include "model/Direction.h"
#include "platform/Math.h"
#include "turn/MoveBuildingsCommand.h"

namespace host {

using Direction = MoveBuildingsCommand::MoveDirection;

// Right, left, up, down: the order in which the tools try them.
inline constexpr std::array<Direction, 4> kDirections{Direction::RIGHT, Direction::LEFT,
                                                      Direction::UP, Direction::DOWN};

// The game's direction of a rules model's direction, and back.
Direction fromModel(model::Direction direction);
model::Direction toModel(Direction direction);

// The direction of an upper-case letter; none for any other character.
std::optional<Direction> directionFromLetter(char letter);
char letterOf(Direction direction);
// The unit vector of a swipe that way on the screen.
platform::Vec2 screenVector(Direction direction);
// "UP", "DOWN", "RIGHT" or "LEFT", as the command declares them; "?" for a value that is
// none of the four.
std::string_view nameOf(Direction direction);

}  // namespace host
