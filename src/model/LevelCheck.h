#pragma once

// What `skystack check` finds of one level and proves of what its file records, for every
// tool that shows it (the command line, the level editor in the browser): the exploration,
// the problems that fail the level (it cannot end, dead ends it does not call intended, a
// par or solution it records that is wrong, a search cut short) and the notes on what holds.

#include <string>
#include <vector>

#include "format/Direction.h"
#include "format/LevelFile.h"
#include "model/Explorer.h"
#include "model/Level.h"
#include "model/Search.h"

namespace model {

struct LevelCheck {
    Exploration exploration;
    std::vector<std::string> problems;
    std::vector<std::string> notes;

    bool ok() const { return problems.empty(); }
};

// A search cut short is the last problem, "not proven: the search stopped because ...", for the
// tool to say how its limits are raised.
LevelCheck checkLevel(const LevelDescription& description, const Level& level,
                      const SearchLimits& limits, const ProgressReport& progress = {});

// "R D L".
std::string spacedSwipes(const std::vector<Direction>& swipes);
// "1 swipe", "3 swipes".
std::string swipeCount(std::size_t count);

// The boards a way of swipes passes through, the start first and one after each swipe, in
// the level notation (see Level::describe). A swipe that would build a tower too tall for the
// game ends the list with a one-line board that says so.
std::vector<std::vector<std::string>> boardsAlong(const Level& level,
                                                  const std::vector<Direction>& way, bool aligned);

}  // namespace model
