/*
 * Turns swipes into letters and back, one switch for each way, so a new letter has to go into
 * both.
 */
#include "model/Direction.h"

namespace model {

char letterOf(Direction direction) {
    switch (direction) {
        case Direction::Right:
            return 'R';
        case Direction::Left:
            return 'L';
        case Direction::Up:
            return 'U';
        case Direction::Down:
            return 'D';
    }
    // Reached only by a value outside the four enumerators, such as one cast from a number.
    return '?';
}

std::optional<Direction> directionOf(char letter) {
    switch (letter) {
        case 'R':
            return Direction::Right;
        case 'L':
            return Direction::Left;
        case 'U':
            return Direction::Up;
        case 'D':
            return Direction::Down;
        default:
            return std::nullopt;
    }
}

std::optional<std::vector<Direction>> parseSwipes(std::string_view text, char* bad) {
    std::vector<Direction> swipes;
    for (const char c : text) {
        // "RDL", "R,D,L" and "R D L" therefore read alike, and an empty text gives an empty list,
        // not none.
        if (c == ' ' || c == ',') continue;
        const auto direction = directionOf(c);
        if (!direction) {
            // Written only on failure; the caller's character is left alone when the text parses.
            if (bad) *bad = c;
            return std::nullopt;
        }
        swipes.push_back(*direction);
    }
    return swipes;
}

std::string swipeString(const std::vector<Direction>& swipes) {
    std::string text;
    text.reserve(swipes.size());
    for (const Direction d : swipes)
        text += letterOf(d);
    return text;
}

}  // namespace model
