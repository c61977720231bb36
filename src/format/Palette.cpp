/*
 * Holds the fixed table of shipped colours and gives the letters of a level's palette their marks.
 * Colours are matched through sameColour, not by letter, so a level may use a shipped colour under
 * another letter and still get its mark.
 */
#include "format/Palette.h"

#include <array>
#include <set>

#include "util/SameColour.h"

namespace {

constexpr float channel(int value) {
    return static_cast<float>(value) / 255.0f;  // the level file's own "#RRGGBB" reading
}

constexpr platform::Color rgb(int r, int g, int b) {
    return {channel(r), channel(g), channel(b), 1.0f};
}

// CIELAB lightness in the comments.
constexpr std::array<PaletteColour, 7> kPalette{{
    {'y', "yellow", rgb(0xFF, 0xE3, 0x42), 1},  // 90
    {'s', "sky", rgb(0x6C, 0xC5, 0xEF), 2},     // 76
    {'o', "orange", rgb(0xE8, 0x83, 0x20), 3},  // 65
    {'g', "green", rgb(0x3C, 0x96, 0x71), 4},   // 56
    {'r', "red", rgb(0xCE, 0x3B, 0x2A), 5},     // 48
    {'b', "blue", rgb(0x2A, 0x52, 0xB0), 6},    // 37
    {'p', "purple", rgb(0x55, 0x28, 0x7F), 7},  // 27
}};

}  // namespace

std::span<const PaletteColour> shippedPalette() {
    return kPalette;
}

// The pointer leads into the constant table, so it stays valid for the whole run.
const PaletteColour* findShippedColour(platform::Color color) {
    for (const PaletteColour& entry : kPalette) {
        if (sameColour(entry.color, color)) return &entry;
    }
    return nullptr;
}

std::map<char, int> marksOf(const std::map<char, platform::Color>& palette) {
    std::map<char, int> marks;
    std::set<int> taken;
    // Shipped colours claim their marks first, whatever their letter; in a single pass an earlier
    // letter could take a mark that a later shipped colour owns.
    for (const auto& [letter, color] : palette) {
        if (const PaletteColour* shipped = findShippedColour(color)) {
            marks[letter] = shipped->mark;
            taken.insert(shipped->mark);
        }
    }
    int next = 1;
    for (const auto& [letter, color] : palette) {
        if (marks.contains(letter)) continue;
        // Only moves upwards, since lower marks are already taken. With 1 and 3 claimed, two other
        // colours get 2 and 4.
        while (next <= kMarkCount && taken.contains(next))
            ++next;
        marks[letter] = next <= kMarkCount ? next : 0;
        if (next <= kMarkCount) taken.insert(next++);
    }
    return marks;
}
