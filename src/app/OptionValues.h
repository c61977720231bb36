#pragma once

// Readers of option values, shared by every command. Each throws UsageError with a message
// that names the option and the text it could not use:
//
//   wholeNumber("--par", "x", 1, 1000)   --par: "x" is not a whole number from 1 to 1000
//   swipeList("--swipes", "R X")         --swipes: "X" is not a swipe; use R, L, U and D

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "format/Direction.h"
#include "host/PlaySteps.h"

// A whole number from `min` to `max`.
long long wholeNumber(const std::string& option, const std::string& text, long long min,
                      long long max);
// A reader for OptionParser::value that keeps a whole number from `min` to `max` in `into`.
template <class T>
std::function<void(const std::string&)> wholeInto(std::string option, T& into, long long min,
                                                  long long max) {
    return [option = std::move(option), &into, min, max](const std::string& text) {
        into = static_cast<T>(wholeNumber(option, text, min, max));
    };
}

// Any whole number from 0 to 2^64 - 1 (a seed, a count).
std::uint64_t unsignedNumber(const std::string& option, const std::string& text);
// A finite number of seconds from `min` to `max`.
double secondsFrom(const std::string& option, const std::string& text, double min, double max);
// A finite number from `min` to `max`; `what` names it in the message ("a share").
double numberFrom(const std::string& option, const std::string& text, double min, double max,
                  const std::string& what);

// "WxH" with each side a whole number from `min` to `max`; `example` ends the message.
struct Size {
    int width = 0;
    int height = 0;
};
Size sizeOf(const std::string& option, const std::string& text, int min, int max,
            const std::string& example);

// A swipe string such as "R D L" (spaces and commas are ignored), read by the one reader
// of swipe strings, parseSwipes.
std::vector<Direction> swipeList(const std::string& option, const std::string& text);
// Swipes with undos among them, "R D undo L" (host/PlaySteps.h).
std::vector<host::PlayStep> playStepList(const std::string& option, const std::string& text);

// `text` when it is one of `choices`.
std::string oneOf(const std::string& option, const std::string& text,
                  std::initializer_list<std::string_view> choices);

// A file or folder name; an empty one is a missing value.
std::string pathValue(const std::string& option, const std::string& text);
