/*
 * Walks the free buildings of a grid and follows each one's stackedBuilding links upwards to list
 * its floors.
 */
#include "host/BoardJson.h"

#include "board/Building.h"
#include "platform/Reflection.h"

namespace {

using Json = nlohmann::ordered_json;

// Widened directly to double, a float such as 0.1f would print as 0.10000000149011612.
Json number(float value) {
    return platform::detail::shortest(value).get<double>();
}

}  // namespace

Json describeBuildings(const Grid& grid, const LevelDescription& level) {
    Json out = Json::array();
    for (const auto& handle : grid.Buildings()) {
        const Building* bottom = handle.get();
        if (!bottom) continue;
        Json floors = Json::array();
        std::size_t count = 0;
        // The count ends the walk after 65536 floors, even if the links should form a ring.
        for (const Building* floor = bottom; floor && count++ < (1U << 16);
             floor = floor->stackedBuilding.get()) {
            const char letter = level.letterOf(floor->color);
            // A colour for which the level has no letter is written as "?".
            floors.push_back({{"color", letter ? std::string(1, letter) : std::string("?")},
                              {"level", floor->level},
                              {"floorHeight", number(floor->floorHeight)}});
        }
        out.push_back(
            {{"cell", Json::array({bottom->buildingIndex.row, bottom->buildingIndex.column})},
             {"floors", std::move(floors)}});
    }
    return out;
}
