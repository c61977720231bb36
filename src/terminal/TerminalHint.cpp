/*
 * Builds the hint line out of styled segments, ready for the canvas, from the verdict on the
 * current board.
 */
#include "terminal/TerminalHint.h"

#include <array>
#include <utility>

// The two verdicts without a hint return early, so the direction and the number of swipes are read
// for the remaining kinds only.
StyledLine hintLine(const host::BoardVerdict& hint) {
    using Kind = host::BoardVerdict::Kind;
    CellStyle dim;
    dim.dim = true;
    if (hint.kind == Kind::NoEnding) {
        return {{"No way to finish from here",
                 {platform::Color{0.9f, 0.2f, 0.2f, 1}, std::nullopt, true}},
                {": u to undo, r to try again", {}}};
    }
    if (hint.kind == Kind::TooFar) return {{"This board is too large for a hint", {}}};
    static constexpr std::array<std::pair<Direction, const char*>, 4> kArrows{{
        {Direction::Left, "\u2190"},
        {Direction::Up, "\u2191"},
        {Direction::Down, "\u2193"},
        {Direction::Right, "\u2192"},
    }};
    StyledLine line{{"Hint: ", {}}};
    const CellStyle chosen{platform::Color{0, 0, 0, 1}, platform::Color{0.95f, 0.8f, 0.2f, 1},
                           true};
    // The spaces around an arrow belong to its segment, so the chosen background forms a block
    // three columns wide; the unstyled space after it keeps neighbouring blocks apart.
    for (const auto& [direction, arrow] : kArrows) {
        line.push_back(
            {" " + std::string(arrow) + " ", direction == hint.direction ? chosen : dim});
        line.push_back({" ", {}});
    }
    line.push_back({" (" + std::to_string(hint.swipesToEnd) +
                        (hint.swipesToEnd == 1 ? " swipe" : " swipes") + " to the end)",
                    dim});
    return line;
}
