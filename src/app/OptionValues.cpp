/*
 * Turns the text of an option into a number, size, list or choice, and throws a UsageError that
 * names the option when it does not fit. The functions are meant to be called from OptionParser
 * handlers, so that parseCommandLine prints the message with the usage. Numbers must fill the
 * whole text and lie within limits that are themselves allowed.
 */
#include "app/OptionValues.h"

#include <charconv>
#include <cmath>

#include "app/OptionParser.h"

namespace {

// from_chars succeeds on a leading number and stops at the first character it cannot use, so "12x"
// would pass as 12 without the test of `end`. Empty text, a leading space and a leading + fail as
// well.
template <class T>
bool readWhole(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

long long wholeNumber(const std::string& option, const std::string& text, long long min,
                      long long max) {
    long long value = 0;
    // A number too large for long long makes from_chars fail, so it gets the same message as one
    // outside the limits.
    if (!readWhole(text, value) || value < min || value > max) {
        throw UsageError(option + ": \"" + text + "\" is not a whole number from " +
                         std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
}

std::uint64_t unsignedNumber(const std::string& option, const std::string& text) {
    std::uint64_t value = 0;
    // For an unsigned type from_chars accepts no minus sign, so "-1" is refused rather than
    // wrapped round to a huge number.
    if (!readWhole(text, value))
        throw UsageError(option + ": \"" + text + "\" is not a whole number from 0 to 2^64 - 1");
    return value;
}

double secondsFrom(const std::string& option, const std::string& text, double min, double max) {
    return numberFrom(option, text, min, max, "a number of seconds");
}

double numberFrom(const std::string& option, const std::string& text, double min, double max,
                  const std::string& what) {
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars also reads "inf" and "nan". A NaN is neither below min nor above max, so the
    // limits alone would let it through.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number) ||
        number < min || number > max) {
        // to_string writes six decimals, so 0.5 becomes "0.500000" and is cut to "0.5". 60 becomes
        // "60.", then "60": the point protects the zeros of the whole part.
        const auto shown = [](double v) {
            std::string s = std::to_string(v);
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
            return s;
        };
        throw UsageError(option + ": \"" + text + "\" is not " + what + " from " + shown(min) +
                         " to " + shown(max));
    }
    return number;
}

Size sizeOf(const std::string& option, const std::string& text, int min, int max,
            const std::string& example) {
    const auto x = text.find('x');
    Size size;
    // The missing x is tested first, so the text is cut only at a real position. "6x8" gives width
    // 6 and height 8; "6x8x2" fails because "8x2" is not a whole number.
    if (x == std::string::npos || !readWhole(std::string_view(text).substr(0, x), size.width) ||
        !readWhole(std::string_view(text).substr(x + 1), size.height) || size.width < min ||
        size.height < min || size.width > max || size.height > max) {
        throw UsageError(option + ": \"" + text + "\" is not WIDTHxHEIGHT with each side from " +
                         std::to_string(min) + " to " + std::to_string(max) + " (e.g. " + example +
                         ")");
    }
    return size;
}

std::vector<Direction> swipeList(const std::string& option, const std::string& text) {
    char bad = 0;
    auto swipes = parseSwipes(text, &bad);
    if (!swipes) {
        throw UsageError(option + ": \"" + std::string(1, bad) +
                         "\" is not a swipe; use R, L, U and D");
    }
    // Dereferencing the optional gives an lvalue, so without the move the list would be copied.
    return std::move(*swipes);
}

std::vector<host::PlayStep> playStepList(const std::string& option, const std::string& text) {
    host::PlayStepsError error;
    auto steps = host::parsePlaySteps(text, &error);
    if (!steps) {
        // error.at counts from 0 and the message from 1, so a bad first character is reported as
        // character 1.
        throw UsageError(option + ": \"" + error.what + "\" is not a swipe (character " +
                         std::to_string(error.at + 1) + "); use R, L, U, D and undo");
    }
    return std::move(*steps);
}

std::string oneOf(const std::string& option, const std::string& text,
                  std::initializer_list<std::string_view> choices) {
    std::string listed;
    for (const std::string_view choice : choices) {
        // The match is exact, upper and lower case included. The list of choices grows along the
        // way and is complete only when none matched, which is when the message needs it.
        if (choice == text) return text;
        listed += (listed.empty() ? "" : ", ") + std::string(choice);
    }
    throw UsageError(option + ": \"" + text + "\" is not one of " + listed);
}

std::string pathValue(const std::string& option, const std::string& text) {
    // The parser lets "--out=" through with an empty value, so it is stopped here, in the words
    // used for a value left out.
    if (text.empty()) throw UsageError(option + " needs a value");
    return text;
}
