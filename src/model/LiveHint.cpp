/*
 * Turns the grid being played into the board shape and colour numbers that shortestEndingFrom
 * works on, then reduces the way it finds to a single hint. The grid is only read. Its x index is
 * the row and its y index the column, so the cells are gathered row by row.
 */
#include "model/LiveHint.h"

#include "board/Grid.h"
#include "model/Arrangement.h"
#include "model/Explorer.h"
#include "util/SameColour.h"

namespace model {

LiveHint hintForLiveBoard(const Grid& grid, const SearchLimits& limits) {
    const auto& cells = grid.GridUnits();
    const int height = static_cast<int>(cells.size());
    const int width = height > 0 ? static_cast<int>(cells.front().size()) : 0;
    LiveHint hint;
    if (width == 0) return hint;
    std::vector<bool> walkable;
    for (const auto& row : cells) {
        for (int y = 0; y < width; ++y) {
            // The first row sets the width; cells that a shorter row lacks count as not walkable,
            // so the list still holds width times height entries.
            const GridUnit* cell =
                y < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(y)].get() : nullptr;
            walkable.push_back(cell && cell->type() == Scripts::Types::GridType::Normal);
        }
    }
    const BoardShape shape(width, height, std::move(walkable));

    // Colours numbered as they are met; one colour by the game's own colour rule.
    std::vector<platform::Color> colours;
    // 0 marks an empty spot, which is why colour numbers start at 1.
    Arrangement spots(static_cast<std::size_t>(shape.spotCount()), 0);
    for (const auto& handle : grid.Buildings()) {
        const Building* building = handle.get();
        if (!building) continue;
        const GridIndex at = building->buildingIndex;
        if (at.x < 0 || at.x >= height || at.y < 0 || at.y >= width) continue;
        const int spot = shape.spotOf(shape.cellOf(at.x, at.y));
        // A building on a cell that is no spot of the shape is left out of the search.
        if (spot < 0) continue;
        std::size_t colour = 0;
        while (colour < colours.size() && !sameColour(colours[colour], building->color))
            ++colour;
        if (colour == colours.size()) colours.push_back(building->color);
        if (colours.size() > 255) return hint;
        // The index is shifted by one: buildings met as red, blue, red are stored as 1, 2, 1.
        spots[static_cast<std::size_t>(spot)] = static_cast<Colour>(colour + 1);
    }

    // A board without merges ends on any swipe (the level's start), or has ended already.
    const WayToEnd way =
        shortestEndingFrom(shape, static_cast<int>(colours.size()), spots, false, limits);
    if (way.swipes && !way.swipes->empty()) {
        hint.kind = LiveHint::Kind::Swipe;
        hint.direction = way.swipes->front();
        hint.swipesToEnd = static_cast<int>(way.swipes->size());
    } else {
        // An empty way also lands here, since it has no first swipe to show.
        hint.kind = way.stopped ? LiveHint::Kind::TooFar : LiveHint::Kind::NoEnding;
    }
    return hint;
}

}  // namespace model
