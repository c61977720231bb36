/*
 * Checks the shipped palette and how marks are given out to a level's colours. Shipped colours
 * must be told apart by lightness and by mark; other colours share the marks that remain, until
 * none are left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "format/Palette.h"

namespace {

// Gives the CIE lightness of an sRGB colour, from 0 for black to 100 for white; alpha plays no
// part.
float lightness(platform::Color c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    const float y = 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    const float f = y > 0.008856f ? std::cbrt(y) : 7.787f * y + 16.0f / 116.0f;
    return 116.0f * f - 16.0f;
}

TEST(Palette, ShippedColoursDifferInLightnessAndEachHasItsOwnMark) {
    std::set<int> marks;
    // Starts above white, so the first colour passes if it is below 93. Each later one must be
    // more than 8 darker than the one before, which also fixes the palette's order.
    float previous = 101.0f;
    for (const PaletteColour& colour : shippedPalette()) {
        const float l = lightness(colour.color);
        EXPECT_LT(l, previous - 8.0f) << colour.name;
        previous = l;
        EXPECT_GE(colour.mark, 1);
        EXPECT_LE(colour.mark, kMarkCount);
        EXPECT_TRUE(marks.insert(colour.mark).second) << colour.name;
        // Compares addresses: the lookup must return the palette's own entry, not a copy.
        EXPECT_EQ(findShippedColour(colour.color), &colour);
    }
}

TEST(Palette, ForeignColoursTakeTheMarksThatAreLeft) {
    const platform::Color red =
        findShippedColour({0xCE / 255.0f, 0x3B / 255.0f, 0x2A / 255.0f, 1})->color;
    const std::map<char, platform::Color> palette{
        {'a', {0.1f, 0.2f, 0.3f, 1.0f}}, {'r', red}, {'z', {0.9f, 0.8f, 0.7f, 1.0f}}};
    const std::map<char, int> marks = marksOf(palette);
    EXPECT_EQ(marks.at('r'), 5);
    // Letters are served in order, so a comes before z.
    EXPECT_EQ(marks.at('a'), 1);
    EXPECT_EQ(marks.at('z'), 2);
}

TEST(Palette, ColoursBeyondTheMarksGetNone) {
    std::map<char, platform::Color> palette;
    // Two colours more than there are marks; those two get 0, which stands for no mark.
    for (int i = 0; i < kMarkCount + 2; ++i)
        palette[static_cast<char>('a' + i)] = {0.05f * static_cast<float>(i), 0.0f, 0.0f, 1.0f};
    const std::map<char, int> marks = marksOf(palette);
    EXPECT_EQ(marks.at(static_cast<char>('a' + kMarkCount - 1)), kMarkCount);
    EXPECT_EQ(marks.at(static_cast<char>('a' + kMarkCount)), 0);
    EXPECT_EQ(marks.at(static_cast<char>('a' + kMarkCount + 1)), 0);
}

}  // namespace
