#pragma once

// The board's buildings as JSON, the one form that `skystack sim` prints and the window's
// automation lines carry: one entry per free building (a tower's bottom), with its cell and
// its floors bottom first, each floor's colour as the level file's palette letter.
//
//   {"cell": [0, 2], "floors": [{"color": "r", "level": 1, "floorHeight": 0}, ...]}

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "board/Grid.h"
#include "board/LevelFile.h"

nlohmann::ordered_json describeBuildings(const Grid& grid, const LevelDescription& level);

// The level files behind the boards of the shipped levels, read once each: the current
// level's board template is named "levels/<file>", which is where its palette letters live.
class LevelFileCache {
public:
    explicit LevelFileCache(std::filesystem::path contentFolder)
        : content_(std::move(contentFolder)) {}

    // The file behind the current stacking level's board; nullptr when no such level is
    // current or its file cannot be read (the reason goes to the log, once per file).
    const LevelDescription* current();

private:
    std::filesystem::path content_;
    std::map<std::string, std::optional<LevelDescription>> files_;
};
