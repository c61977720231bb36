#pragma once

// What the search commands (solve, check, hint, generate) share: the options that bound a
// search, and a progress line on standard error while a long one runs.

#include <ostream>
#include <string>
#include <vector>

#include "model/Search.h"

class OptionParser;

// Declares "--max-positions N" and "--time-limit S" on `parser`, read into `limits`; the
// usage shows the values `limits` holds now as the defaults.
void addLimitOptions(OptionParser& parser, model::SearchLimits& limits);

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
