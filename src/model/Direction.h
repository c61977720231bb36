#pragma once

// The four swipes, in the order the tools try them (right, left, up, down), with the
// letters that level files and the tools write them as: R, L, U, D.
//
// On the board, Right moves buildings toward the last cell of each row, Left toward the
// first, Up toward the first row and Down toward the last row, as the game's own scans do.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

enum class Direction : std::uint8_t { Right, Left, Up, Down };

inline constexpr std::array<Direction, 4> kDirections{Direction::Right, Direction::Left,
                                                      Direction::Up, Direction::Down};

char letterOf(Direction direction);
// The direction of a letter R, L, U or D (upper case only), or none.
std::optional<Direction> directionOf(char letter);

// Reads a swipe string such as "R D L" or "R,D,L": spaces and commas are ignored.
// Returns none when another character is in it; `bad` then receives that character.
std::optional<std::vector<Direction>> parseSwipes(std::string_view text, char* bad = nullptr);
// "RDL".
std::string swipeString(const std::vector<Direction>& swipes);

}  // namespace model
