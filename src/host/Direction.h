#pragma once

// The four swipe directions under each of their names: the letters of swipe strings (R, L,
// U, D, as `skystack sim --swipes` reads them and `skystack solve` writes them), the unit
// vectors that the swipe gesture raises in screen space, where y grows upward, the move
// command's own directions and their names, and the rules model's directions.
//
//   directionFromLetter('U')          Direction::UP
//   letterOf(Direction::UP)           'U'
//   screenVector(Direction::UP)       {0, 1}
//   nameOf(Direction::UP)             "UP"
//   gameDirection(model::Direction::Up)  Direction::UP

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

// The direction of an upper-case letter; none for any other character.
std::optional<Direction> directionFromLetter(char letter);
char letterOf(Direction direction);
// The unit vector of a swipe that way on the screen.
platform::Vec2 screenVector(Direction direction);
// "UP", "DOWN", "RIGHT" or "LEFT", as the command declares them; "?" for a value that is
// none of the four.
std::string_view nameOf(Direction direction);
// The game's direction for a swipe of the rules model, to play the model's swipes in the game.
Direction gameDirection(model::Direction direction);

}  // namespace host
