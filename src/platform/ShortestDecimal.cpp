#include "platform/ShortestDecimal.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kMaxFloatDigits = 9;  // nine significant digits read back as every float

// A positive decimal d1.d2d3... x 10^exponent; the first digit is not 0.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The text strtod and strtof read: they expect the C locale's decimal separator.
std::string readableText(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        const std::lconv* locale = std::localeconv();
        text +=
            locale && locale->decimal_point && *locale->decimal_point ? locale->decimal_point : ".";
        text += d.digits.substr(1);
    }
    return text + "e" + std::to_string(d.exponent);
}

// The decimal of `count` significant digits nearest to the positive finite `value`.
Decimal nearest(float value, int count) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
    Decimal d;
    const char* c = text;
    for (; *c != '\0' && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') d.digits += *c;  // skips the separator, whatever it is
    }
    if (*c == 'e') d.exponent = std::atoi(c + 1);
    return d;
}

// The decimal of as many digits one unit of the last digit above (or below) `d`.
Decimal neighbour(Decimal d, bool above) {
    const std::size_t count = d.digits.size();
    std::size_t i = count;
    if (above) {
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        if (i == 0) {  // 9.99 -> 1.00 x 10
            d.digits = "1" + std::string(count - 1, '0');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    } else {
        while (d.digits[i - 1] == '0')  // stops: the first digit is not 0
            d.digits[--i] = '9';
        --d.digits[i - 1];
        if (d.digits[0] == '0') {  // 1.00 -> 0.999 -> 9.99 / 10
            d.digits = d.digits.substr(1) + '9';
            --d.exponent;
        }
    }
    return d;
}

bool readsBackAs(const Decimal& d, float value) {
    return std::strtof(readableText(d).c_str(), nullptr) == value;
}

// The fewest significant digits that read back as the positive finite `value`; of two
// such decimals, the nearer. The nearest decimal of n digits may miss where the floats
// below are closer together than those above (at a power of two); its neighbour on the
// other side of the value is then the only other candidate of n digits.
Decimal shortestDigits(float value) {
    Decimal found = nearest(value, kMaxFloatDigits);
    for (int count = 1; count < kMaxFloatDigits; ++count) {
        const Decimal d = nearest(value, count);
        if (readsBackAs(d, value)) {
            found = d;
            break;
        }
        const bool below = std::strtod(readableText(d).c_str(), nullptr) < value;
        if (const Decimal other = neighbour(d, below); readsBackAs(other, value)) {
            found = other;
            break;
        }
    }
    while (found.digits.size() > 1 && found.digits.back() == '0')
        found.digits.pop_back();
    return found;
}

std::string scientific(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) text += '0';  // at least two exponent digits, as printf writes them
    return text + std::to_string(magnitude);
}

std::string fixed(const Decimal& d, float value) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        // A whole number: a float that reads back from one is that whole number, and its
        // exact digits are the nearest text of that length.
        char text[48];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    if (d.exponent >= 0) return d.digits.substr(0, point) + "." + d.digits.substr(point);
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

}  // namespace

std::string shortestDecimal(float value, DecimalForm form) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0.0f) return sign + "0";
    const float magnitude = std::fabs(value);
    const Decimal d = shortestDigits(magnitude);
    if (form == DecimalForm::General) {
        const bool useFixed = d.exponent >= -4 && d.exponent < 6;
        return sign + (useFixed ? fixed(d, magnitude) : scientific(d));
    }
    std::string asFixed = fixed(d, magnitude);
    std::string asScientific = scientific(d);
    return sign + (asFixed.size() <= asScientific.size() ? asFixed : asScientific);
}

}  // namespace platform
