#pragma once

// The square boards of the board and model benchmarks: every other cell built, colours
// (four) and levels (1 to 3) drawn from a seed, no ending decorations. One seed, one board.

#include <cstdint>
#include <string>

// The level file's text.
std::string halfBuiltLevelText(int side, std::uint64_t seed);
