/*
 * Rebuilds the text form of a live grid: each cell starts as the obstacle or empty token, the
 * tower of a free building on that cell replaces it, and notationRows joins the tokens into rows.
 */
#include "board/BoardNotation.h"

#include "format/Notation.h"

std::string describeTower(const Building& bottom, const LevelDescription& level) {
    std::string text;
    Building::ForEachFloorUp(bottom, [&](const Building& floor) {
        appendFloor(text, level.letterOf(floor.color), floor.level);
    });
    return text;
}

std::vector<std::string> describeBoard(const Grid& grid, const LevelDescription& level,
                                       bool aligned) {
    const auto& cells = grid.GridUnits();
    std::vector<std::vector<std::string>> tokens(cells.size());
    for (std::size_t x = 0; x < cells.size(); ++x) {
        for (std::size_t y = 0; y < cells[x].size(); ++y) {
            const GridIndex index{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            const GridUnit* cell = cells[x][y].get();
            // A cell that does not exist is written like an obstacle.
            std::string token(!cell || cell->type() == Scripts::Types::GridType::Obstacle
                                  ? kObstacleToken
                                  : kEmptyCellToken);
            // The building's own buildingIndex decides, so a building replaces even an obstacle
            // token, and of two on the same cell the first in the list is shown.
            for (const auto& handle : grid.Buildings()) {
                if (const Building* b = handle.get(); b && b->buildingIndex == index) {
                    token = describeTower(*b, level);
                    break;
                }
            }
            tokens[x].push_back(std::move(token));
        }
    }
    return notationRows(tokens, aligned);
}
