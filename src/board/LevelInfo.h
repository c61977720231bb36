#pragma once

// What a board's level file says of it beyond the board itself, for the hosts to show and
// to keep: its name, its par, its tip, and the name of its file, under which its best result
// is kept. BoardBuilder puts it on the board's root.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"

class LevelInfo : public platform::Component {
public:
    std::string levelName;
    std::int32_t par = 0;  // 0: none recorded
    std::string tip;       // empty: none
    std::string fileName;  // "08-double-up": the level file's name without ".json"
    // Shown in place of "Level 7 · Crossroads" for a board played outside the level list
    // ("Daily board · 2026-12-25"); empty for the list's levels.
    std::string title;

    std::optional<std::int32_t> Par() const {
        return par > 0 ? std::optional<std::int32_t>(par) : std::nullopt;
    }
};
