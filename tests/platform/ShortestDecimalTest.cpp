#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/ShortestDecimal.h"

namespace {

using platform::DecimalForm;
using platform::shortestDecimal;
using Limits = std::numeric_limits<float>;

struct DecimalCase {
    const char* name;
    float value;
    const char* shortest;
    const char* general;
};

class ShortestDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ShortestDecimalTest, WritesTheFewestDigitsThatReadBackInTheChosenForm) {
    const DecimalCase& c = GetParam();
    EXPECT_EQ(shortestDecimal(c.value), c.shortest);
    EXPECT_EQ(shortestDecimal(c.value, DecimalForm::General), c.general);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShortestDecimalTest,
    ::testing::Values(
        DecimalCase{"Zero", 0.0f, "0", "0"}, DecimalCase{"NegativeZero", -0.0f, "-0", "-0"},
        DecimalCase{"OneTenth", 0.1f, "0.1", "0.1"},
        DecimalCase{"NegativeTwoAndAHalf", -2.5f, "-2.5", "-2.5"},
        DecimalCase{"AHundredStaysFixed", 100.0f, "100", "100"},
        DecimalCase{"ATenThousandthIsShorterScientific", 1e-4f, "1e-04", "0.0001"},
        DecimalCase{"AHundredThousandIsShorterScientific", 1e5f, "1e+05", "100000"},
        DecimalCase{"AMillionIsScientificInBothForms", 1e6f, "1e+06", "1e+06"},
        DecimalCase{"OneTenMillionth", 1e-7f, "1e-07", "1e-07"},
        DecimalCase{"EightDigitsAfterThePoint", 12345.678f, "12345.678", "12345.678"},
        // 16777217 is no float: it rounds to 2^24, whose digits are exact.
        DecimalCase{"TwoToTheTwentyFour", 16777217.0f, "16777216", "1.6777216e+07"},
        // A tie in length goes to the fixed form, with the whole number's exact digits.
        DecimalCase{"ABigWholeNumberKeepsItsExactDigits", 123456789.0f, "123456792",
                    "1.2345679e+08"},
        DecimalCase{"NearTheTop", 3.4e38f, "3.4e+38", "3.4e+38"},
        DecimalCase{"TheLargestFloat", Limits::max(), "3.4028235e+38", "3.4028235e+38"},
        DecimalCase{"TheSmallestNormalFloat", Limits::min(), "1.1754944e-38", "1.1754944e-38"},
        DecimalCase{"TheSmallestSubnormalFloat", Limits::denorm_min(), "1e-45", "1e-45"},
        // Powers of two where the nearest decimal of eight digits does not read back and its
        // neighbour on the other side does.
        DecimalCase{"TwoToTheMinusNinetySix", std::ldexp(1.0f, -96), "1.2621775e-29",
                    "1.2621775e-29"},
        DecimalCase{"TwoToTheEightySeven", std::ldexp(1.0f, 87), "1.5474251e+26", "1.5474251e+26"},
        DecimalCase{"Infinity", Limits::infinity(), "inf", "inf"},
        DecimalCase{"NegativeInfinity", -Limits::infinity(), "-inf", "-inf"},
        DecimalCase{"NaN", Limits::quiet_NaN(), "nan", "nan"},
        DecimalCase{"NegativeNaN", std::copysign(Limits::quiet_NaN(), -1.0f), "-nan", "-nan"}),
    [](const auto& test) { return std::string(test.param.name); });

// The native standard library has floating-point std::to_chars: across the whole range of
// floats, bit patterns spread evenly, the texts are the same.
TEST(ShortestDecimal, MatchesTheStandardLibrarysShortestForm) {
    constexpr std::uint32_t kStride = 214741;  // a prime: the patterns do not line up
    int compared = 0;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += kStride) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float value = 0.0f;
        std::memcpy(&value, &pattern, sizeof value);
        char text[64];
        const auto plain = std::to_chars(std::begin(text), std::end(text), value);
        ASSERT_EQ(shortestDecimal(value), std::string(text, plain.ptr)) << "bits " << pattern;
        const auto general =
            std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general);
        ASSERT_EQ(shortestDecimal(value, DecimalForm::General), std::string(text, general.ptr))
            << "bits " << pattern;
        ++compared;
    }
    EXPECT_GT(compared, 19000);
}

}  // namespace
