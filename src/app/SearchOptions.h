#pragma once

// What the search commands (solve, check, hint, generate) share: the options that bound a
// search, and a progress line on standard error while a long one runs.

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Search.h"

// A command line that cannot be used; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads "--max-positions N" or "--time-limit SECONDS" at args[i] into `limits` and moves i
// past the value. Returns false when args[i] is neither. Throws UsageError for a bad value.
bool readLimitOption(const std::vector<std::string>& args, std::size_t& i,
                     model::SearchLimits& limits);

// The value after args[i] (moving i onto it); throws UsageError when there is none.
const std::string& optionValue(const std::vector<std::string>& args, std::size_t& i);
// A whole number from `min` to `max`; throws UsageError naming the option.
long long wholeNumber(const std::string& option, const std::string& text, long long min,
                      long long max);

// "  --max-positions N  ...\n  --time-limit S  ...\n" for the usage texts.
std::string limitOptionsHelp(const model::SearchLimits& defaults);

// A line on standard error that says how far a search has got, redrawn in place; only
// when standard error is a terminal. Cleared when it goes.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, std::string label);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(const model::SearchProgress& progress);
    void show(const std::string& text);
    model::ProgressReport reporter();

private:
    std::ostream* err_;
    std::string label_;
    bool enabled_;
    bool shown_ = false;
};
