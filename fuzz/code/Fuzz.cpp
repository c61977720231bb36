// The board code's reader on any text, as a link may carry it: it gives a level or refuses
// the text with a BoardCodeError; nothing else may escape, crash or hang. A level it gives
// is within the limits, and its own code reads back as the same level.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "share/BoardCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelDescription level;
    try {
        level = share::decodeBoard(text);
    } catch (const share::BoardCodeError&) {
        return 0;
    }
    if (level.height() < 1 || level.height() > kMaxBoardSide || level.width() < 1 ||
        level.width() > kMaxBoardSide || level.palette.size() > kMaxColours) {
        std::abort();  // beyond the limits, yet accepted
    }
    for (const auto& row : level.rows) {
        for (const CellSpec& cell : row) {
            if (cell.floors.size() > kMaxTowerFloors) std::abort();
            for (const FloorSpec& floor : cell.floors) {
                if (floor.level < 1 || floor.level > kMaxFloorLevel) std::abort();
            }
        }
    }
    const LevelDescription again = share::decodeBoard(share::encodeBoard(level));
    if (again.rows != level.rows || again.solution != level.solution || again.par != level.par ||
        again.name != level.name || again.tip != level.tip) {
        std::abort();  // the code of a decoded level reads as another level
    }
    return 0;
}
