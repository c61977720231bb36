/*
 * Formats a computed hint as one line of ANSI-styled text. The two kinds without a direction
 * return early with a reason, and otherwise the four arrows are listed with the suggested one
 * highlighted.
 */
#include "app/TerminalHint.h"

#include <array>
#include <utility>

std::string hintLine(const model::LiveHint& hint) {
    using model::Direction;
    using Kind = model::LiveHint::Kind;
    if (hint.kind == Kind::NoEnding)
        return "\x1b[1;31mNo swipe can end the level from here\x1b[0m: r to try again";
    if (hint.kind == Kind::TooFar) return "This board is too large for a hint";
    // The arrows keep this fixed order whatever the hint is, so only the highlight moves between
    // hints.
    static constexpr std::array<std::pair<Direction, const char*>, 4> kArrows{{
        {Direction::Left, "\u2190"},
        {Direction::Up, "\u2191"},
        {Direction::Down, "\u2193"},
        {Direction::Right, "\u2192"},
    }};
    std::string line = "Hint: ";
    for (const auto& [direction, arrow] : kArrows) {
        if (direction == hint.direction) {
            line += "\x1b[1;30;43m " + std::string(arrow) + " \x1b[0m ";
        } else {
            line += "\x1b[2m " + std::string(arrow) + " \x1b[0m ";
        }
    }
    // One swipe left reads "(1 swipe to the end)", any other number takes the plural.
    line += " \x1b[2m(" + std::to_string(hint.swipesToEnd) +
            (hint.swipesToEnd == 1 ? " swipe" : " swipes") + " to the end)\x1b[0m";
    return line;
}
