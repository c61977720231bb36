#include "board/BoardNotation.h"

#include <algorithm>

std::string describeTower(const Building& bottom, const LevelDescription& level) {
    std::string text;
    bool first = true;
    Building::ForEachFloorUp(bottom, [&](const Building& floor) {
        if (!first) text += '+';
        first = false;
        const char letter = level.letterOf(floor.color);
        text += letter ? letter : '?';
        text += std::to_string(floor.level);
    });
    return text;
}

std::vector<std::string> describeBoard(const Grid& grid, const LevelDescription& level,
                                       bool aligned) {
    const auto& cells = grid.GridUnits();
    std::vector<std::vector<std::string>> tokens(cells.size());
    std::size_t widest = 1;
    for (std::size_t x = 0; x < cells.size(); ++x) {
        for (std::size_t y = 0; y < cells[x].size(); ++y) {
            const GridIndex index{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            std::string token = ".";
            const GridUnit* cell = cells[x][y].get();
            if (!cell || cell->type() == Scripts::Types::GridType::Obstacle) token = "#";
            for (const auto& handle : grid.Buildings()) {
                if (const Building* b = handle.get(); b && b->buildingIndex == index) {
                    token = describeTower(*b, level);
                    break;
                }
            }
            widest = std::max(widest, token.size());
            tokens[x].push_back(std::move(token));
        }
    }
    std::vector<std::string> rows;
    for (const auto& row : tokens) {
        std::string line;
        for (std::size_t y = 0; y < row.size(); ++y) {
            line += row[y];
            if (y + 1 < row.size()) line.append(aligned ? widest - row[y].size() + 1 : 1, ' ');
        }
        rows.push_back(std::move(line));
    }
    return rows;
}
