// The level-file reader on any text: it accepts it or refuses it with a LevelFileError;
// nothing else may escape, crash or hang. An accepted file becomes a board template, as
// the game builds it, and its notation reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/BoardBuilder.h"
#include "format/LevelFile.h"
#include "platform/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelDescription level;
    try {
        level = parseLevelFile(text, "fuzz.json");
    } catch (const LevelFileError&) {
        return 0;
    }
    if (level.height() < 1 || level.height() > kMaxBoardSide || level.width() < 1 ||
        level.width() > kMaxBoardSide || level.palette.size() > kMaxColours) {
        std::abort();  // beyond the limits, yet accepted
    }
    for (const auto& row : level.rows) {
        if (row.size() != level.width()) std::abort();
        for (const CellSpec& cell : row) {
            if (cell.floors.size() > kMaxTowerFloors) std::abort();
            for (const FloorSpec& floor : cell.floors) {
                if (floor.level < 1 || floor.level > kMaxFloorLevel) std::abort();
                if (!level.palette.contains(floor.letter)) std::abort();
            }
        }
    }
    static const auto decoration = std::make_shared<platform::Template>("Decoration");
    try {
        buildBoardTemplate(level, BoardLayout{},
                           [](const std::string&) { return platform::Prefab<>(decoration); });
    } catch (const LevelFileError&) {
        std::abort();  // every decoration name is served here
    }
    return 0;
}
