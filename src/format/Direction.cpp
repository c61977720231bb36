/*
 * Translates directions to and from letters, words and screen vectors through one table,
 * kSpellings. The functions that take a direction find their row with spellingOf, which gives null
 * for a value outside the table, and they then fall back to a question mark or a default vector.
 * directionOf searches the table the other way, and parseSwipes applies it letter by letter.
 */
#include "format/Direction.h"

namespace {

// The views point at string literals, so what nameOf and wordOf return stays valid for the whole
// program.
struct Spelling {
    char letter;
    std::string_view name;
    std::string_view word;
    platform::Vec2 onScreen;
};

// In the enum's order.
constexpr std::array<Spelling, 4> kSpellings{{
    {'R', "RIGHT", "right", {1.0f, 0.0f}},
    {'L', "LEFT", "left", {-1.0f, 0.0f}},
    {'U', "UP", "up", {0.0f, 1.0f}},  // screen y grows upward
    {'D', "DOWN", "down", {0.0f, -1.0f}},
}};

const Spelling* spellingOf(Direction direction) {
    // The enum value is the row number: Up is 2 and finds 'U'. Reordering the enum or the table
    // alone would mix up the directions.
    const auto index = static_cast<std::size_t>(direction);
    return index < kSpellings.size() ? &kSpellings[index] : nullptr;
}

}  // namespace

char letterOf(Direction direction) {
    const Spelling* s = spellingOf(direction);
    return s ? s->letter : '?';
}

std::optional<Direction> directionOf(char letter) {
    for (const Direction direction : kDirections) {
        // Needs no null test, since kDirections holds just the four valid values.
        if (spellingOf(direction)->letter == letter) return direction;
    }
    return std::nullopt;
}

std::optional<std::vector<Direction>> parseSwipes(std::string_view text, char* bad) {
    std::vector<Direction> swipes;
    for (const char c : text) {
        // Separators may stand anywhere, so "R,,D" reads as "RD" and an empty text gives an empty
        // list, not none.
        if (c == ' ' || c == ',') continue;
        const auto direction = directionOf(c);
        if (!direction) {
            // Written only on failure; the swipes read so far are dropped.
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

std::string_view nameOf(Direction direction) {
    const Spelling* s = spellingOf(direction);
    return s ? s->name : "?";
}

std::string_view wordOf(Direction direction) {
    const Spelling* s = spellingOf(direction);
    return s ? s->word : "?";
}

platform::Vec2 screenVector(Direction direction) {
    const Spelling* s = spellingOf(direction);
    return s ? s->onScreen : platform::Vec2{};
}
