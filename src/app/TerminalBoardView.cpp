/*
 * Turns the live board into a string of ANSI-coloured text, two text lines for each row of cells.
 * The cells are first collected from the grid's rows into a table, then each building is matched
 * by world position to its nearest cell, and last the table is walked row by row, with a tower's
 * look taking the place of the ground beneath it. Nothing is cached between calls, so each string
 * shows the positions of that moment.
 */
#include "app/TerminalBoardView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/Renderer.h"

namespace {

// Columns per cell, without the space after it. The obstacle strings below are seven glyphs long
// to match, so a new width needs new strings.
constexpr int kCellWidth = 7;

// The two text lines of a cell, already padded to full width, and the colour behind them.
struct Look {
    std::string top;
    std::string bottom;
    platform::Color background;
};

// Builds a 24-bit colour escape, where 48 selects the background and 38 the text. Channels are
// clamped and then rounded, so 0.5 becomes 127.5 + 0.5 = 128 and 1.2 becomes 255.
std::string rgb(const platform::Color& c, bool background) {
    const auto byte = [](float v) {
        return std::to_string(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
    };
    return std::string("\x1b[") + (background ? "48" : "38") + ";2;" + byte(c.r) + ";" + byte(c.g) +
           ";" + byte(c.b) + "m";
}

std::string centred(const std::string& text, std::size_t glyphs) {
    const std::size_t width = static_cast<std::size_t>(kCellWidth);
    const std::size_t left = glyphs < width ? (width - glyphs) / 2 : 0;
    const std::size_t right = glyphs < width ? width - glyphs - left : 0;
    return std::string(left, ' ') + text + std::string(right, ' ');
}

std::string paint(const std::string& text, const platform::Color& background) {
    // Weighted brightness of the background: above 0.55 the ink is near black, otherwise white, so
    // the text stays readable on any building colour.
    const float luminance = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    const platform::Color ink =
        luminance > 0.55f ? platform::Color{0.05f, 0.05f, 0.05f, 1} : platform::Color::white();
    return rgb(background, true) + rgb(ink, false) + text + "\x1b[0m";
}

using CellTable = std::vector<std::vector<const GridUnit*>>;

// The cells as laid out in the rows: the table is there before the board's Initialize.
CellTable cellsOf(const Grid& grid) {
    CellTable table;
    for (const auto& rowHandle : grid.gridRows) {
        std::vector<const GridUnit*> row;
        if (const GridRow* r = rowHandle.get()) {
            // A child without a GridUnit stays in the row as null, and a missing row stays as an
            // empty one, so table indices keep matching the positions in the grid.
            for (const auto& child : r->object().children())
                row.push_back(child->getComponent<GridUnit>());
        }
        table.push_back(std::move(row));
    }
    return table;
}

// The cell nearest to a world position, or (-1, -1) when none is within half a cell.
GridIndex nearestCell(const CellTable& cells, platform::Vec3 position) {
    GridIndex best{-1, -1};
    // The comparison is strict, so a building exactly 0.5 from a cell does not match it, and of
    // two equally near cells the first one found is kept.
    float bestDistance = 0.5f;
    for (std::size_t x = 0; x < cells.size(); ++x) {
        for (std::size_t y = 0; y < cells[x].size(); ++y) {
            const GridUnit* cell = cells[x][y];
            if (!cell) continue;
            const platform::Vec3 at = cell->transform().position();
            // Height is left out of the distance, so only the place on the ground decides.
            const float d = std::hypot(at.x - position.x, at.z - position.z);
            if (d < bestDistance) {
                bestDistance = d;
                best = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            }
        }
    }
    return best;
}

Look towerLook(const Building& bottom) {
    int floors = 0;
    Building::ForEachFloorUp(bottom, [&floors](const Building&) { ++floors; });
    const std::string level = std::to_string(bottom.level);
    std::string marks;
    // At most five marks are drawn, which fits the seven columns; a tower of eight floors shows
    // five.
    for (int i = 0; i < std::min(floors, 5); ++i)
        marks += "\u25aa";
    return {centred(level, level.size()),
            centred(marks, static_cast<std::size_t>(std::min(floors, 5))), bottom.color};
}

Look cellLook(const GridUnit& cell) {
    if (cell.type() == Scripts::Types::GridType::Obstacle) {
        return {"\u2593\u2593\u2593\u2593\u2593\u2593\u2593",
                "\u2593\u2593\u2593\u2593\u2593\u2593\u2593",
                {0.30f, 0.28f, 0.27f, 1}};
    }
    // This green is used when the cell has no renderer among its children to take a colour from.
    platform::Color ground{0.45f, 0.65f, 0.35f, 1};
    if (const auto* tile = cell.object().getComponentInChildren<platform::Renderer>(true)) {
        ground = tile->material.color;
    }
    // Decorations grow as children of the cell, after its tile.
    const bool decorated = cell.object().childCount() > 1;
    return {centred(decorated ? "\u2663" : " ", 1), centred(decorated ? "\u273f" : "\u00b7", 1),
            ground};
}

}  // namespace

std::string renderBoardForTerminal(const Grid& grid, const std::string& indent) {
    const CellTable cells = cellsOf(grid);
    // Keyed by row and column. If two buildings are nearest to the same cell, as can happen during
    // a move, the later one in the list is drawn.
    std::map<std::pair<int, int>, Look> towers;
    for (const auto& handle : grid.Buildings()) {
        const Building* b = handle.get();
        if (!b) continue;
        const GridIndex at = nearestCell(cells, b->transform().position());
        // A building with no cell within reach has index -1 and is left out of the picture.
        if (at.x >= 0) towers[{at.x, at.y}] = towerLook(*b);
    }
    std::string out;
    for (std::size_t x = 0; x < cells.size(); ++x) {
        std::string top = indent;
        std::string bottom = indent;
        for (std::size_t y = 0; y < cells[x].size(); ++y) {
            const GridUnit* cell = cells[x][y];
            if (!cell) continue;
            const auto tower = towers.find({static_cast<int>(x), static_cast<int>(y)});
            const Look look = tower != towers.end() ? tower->second : cellLook(*cell);
            top += paint(look.top, look.background) + " ";
            bottom += paint(look.bottom, look.background) + " ";
        }
        out += top + "\n" + bottom + "\n\n";
    }
    return out;
}
