/*
 * Reads the running board into the terms of the rules model. The shape comes first, because the
 * arrangement uses it to turn a building's row and column into a spot. Colours are then numbered
 * in a second pass over the spots, which makes the result independent of the order of the building
 * list. Both readers take the grid as const and leave it unchanged.
 */
#include "host/LivePosition.h"

#include <vector>

#include "board/Grid.h"
#include "level/LevelManager.h"
#include "stacking/TowerStackingLevel.h"
#include "util/SameColour.h"

namespace host {

using Brevant::GameManager::Level::LevelManager;

std::optional<model::BoardShape> liveShape(const Grid& grid) {
    const auto& cells = grid.GridUnits();
    const int height = static_cast<int>(cells.size());
    // The first row sets the width for the whole board. Testing the height first keeps front()
    // from being called on an empty list.
    const int width = height > 0 ? static_cast<int>(cells.front().size()) : 0;
    if (width == 0) return std::nullopt;
    std::vector<bool> walkable;
    walkable.reserve(static_cast<std::size_t>(width * height));
    for (const auto& row : cells) {
        // A shorter row is filled up with cells that are not walkable and a longer one is cut, so
        // exactly width * height flags are pushed, row by row.
        for (int y = 0; y < width; ++y) {
            const GridUnit* cell =
                y < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(y)].get() : nullptr;
            walkable.push_back(cell && cell->type() == Scripts::Types::GridType::Normal);
        }
    }
    return model::BoardShape(width, height, std::move(walkable));
}

std::optional<LiveArrangement> liveArrangement(const Grid& grid, const model::BoardShape& shape) {
    const int height = shape.height();
    const int width = shape.width();
    LiveArrangement position;

    // The building on each spot first, then its colour's number in spot order.
    std::vector<const platform::Color*> colourAt(static_cast<std::size_t>(shape.spotCount()),
                                                 nullptr);
    for (const auto& handle : grid.Buildings()) {
        const Building* building = handle.get();
        if (!building) continue;
        const GridIndex at = building->buildingIndex;
        if (at.row < 0 || at.row >= height || at.column < 0 || at.column >= width) continue;
        const int spot = shape.spotOf(shape.cellOf(at.row, at.column));
        // A building on a cell without a spot is left out. If two share a spot, the later one in
        // the list counts. The pointer refers to the building's own colour and is used only within
        // this call.
        if (spot >= 0) colourAt[static_cast<std::size_t>(spot)] = &building->color;
    }
    std::vector<platform::Color> colours;
    // 0 marks a spot without a building, which is why colours are stored as their index plus 1.
    position.spots.assign(colourAt.size(), 0);
    for (std::size_t spot = 0; spot < colourAt.size(); ++spot) {
        if (!colourAt[spot]) continue;
        std::size_t colour = 0;
        // Spots holding red, nothing, blue and red come out as 1, 0, 2, 1.
        while (colour < colours.size() && !sameColour(colours[colour], *colourAt[spot]))
            ++colour;
        if (colour == colours.size()) {
            // Numbers 1 to 255 are taken, and the next new colour would need 256.
            if (colours.size() == 255) return std::nullopt;
            colours.push_back(*colourAt[spot]);
        }
        position.spots[spot] = static_cast<model::Colour>(colour + 1);
    }
    position.colourCount = static_cast<int>(colours.size());
    return position;
}

Grid* playedBoard() {
    const LevelManager* manager = LevelManager::Instance();
    const auto* level = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    Grid* grid = level ? level->board() : nullptr;
    // The null tests come first, since the later conditions call into the manager and the grid.
    if (!manager || !manager->LevelStarted() || !grid || !grid->TakesMoves() ||
        grid->GridUnits().empty())
        return nullptr;
    return grid;
}

}  // namespace host
