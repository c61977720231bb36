/*
 * Runs the hex colour parser over a table of texts, one named test for each row, and compares the
 * whole optional result, so a refusal is tested the same way as a colour. Accepted texts are a
 * hash followed by six or eight hex digits in either case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/HexColor.h"

namespace {

using platform::Color;

struct HexCase {
    const char* name;
    const char* text;
    // Empty when the text must be refused. Six digits leave alpha at 1; each pair of digits is
    // divided by 255, so 80 gives 128 / 255.
    std::optional<Color> color;
};

class HexColorTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColorTest, ReadsSixOrEightHexDigitsAfterTheHash) {
    const HexCase& c = GetParam();
    const std::optional<Color> read = platform::parseHexColor(c.text);
    EXPECT_EQ(read, c.color) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HexColorTest,
    ::testing::Values(HexCase{"Red", "#FF0000", Color{1, 0, 0, 1}},
                      HexCase{"EitherCase", "#ff80aB", Color{1, 128 / 255.0f, 0xAB / 255.0f, 1}},
                      HexCase{"WithAlpha", "#00000080", Color{0, 0, 0, 128 / 255.0f}},
                      HexCase{"Empty", "", std::nullopt}, HexCase{"OnlyTheHash", "#", std::nullopt},
                      HexCase{"NoHash", "FF0000", std::nullopt},
                      HexCase{"NoHashButNineCharacters", "FF0000000", std::nullopt},
                      HexCase{"FourDigits", "#FF00", std::nullopt},
                      HexCase{"SevenDigits", "#FF00000", std::nullopt},
                      HexCase{"NotAHexDigit", "#GG0000", std::nullopt},
                      HexCase{"ASignInsteadOfADigit", "#+F0000", std::nullopt},
                      HexCase{"TrailingSpace", "#FF000 ", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
