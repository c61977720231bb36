#pragma once

// The four ways a swipe moves the board: one type from the finger, the keys, the scripts and
// swipe strings through the move queue to the grid's scans and the rules model. In the order
// the tools try them (right, left, up, down), with the letters that level files and the
// tools write them as: R, L, U, D.
//
// On the board, Right moves buildings toward the last cell of each row, Left toward the
// first, Up toward the first row and Down toward the last row, as the grid's scans do. On
// the screen (y grows upward), each is the stroke of its name: Up is a stroke upward.
//
//   directionOf('U')        Direction::Up
//   letterOf(Direction::Up) 'U'
//   nameOf(Direction::Up)   "UP"      (traces)
//   wordOf(Direction::Up)   "up"      (sentences)
//   screenVector(Up)        {0, 1}

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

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

// "RIGHT", "LEFT", "UP" or "DOWN"; "?" for a value that is none of the four.
std::string_view nameOf(Direction direction);
// "right", "left", "up" or "down"; "?" for a value that is none of the four.
std::string_view wordOf(Direction direction);
// The unit vector of a stroke that way on the screen (pixels, y up).
platform::Vec2 screenVector(Direction direction);
