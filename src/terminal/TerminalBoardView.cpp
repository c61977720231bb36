/*
 * Draws a board as text cells on a canvas and works out how much room it takes. The layout comes
 * from the row objects and their children, while towers are placed by the world position of their
 * buildings, matched to the nearest cell. A caller picks a scale with largestScaleWithin, then
 * passes it with the same top and left to drawBoard and cellOnScreen, which share cornerOf and so
 * agree on where a cell lies. Nothing is kept between calls: the cell table is built anew each
 * time.
 */
#include "terminal/TerminalBoardView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "format/Palette.h"
#include "platform/Renderer.h"

namespace {

// Ordered from largest to smallest: largestScaleWithin returns the first that fits, and largeScale
// and smallScale take the two ends.
constexpr std::array<BoardScale, 3> kScales{{
    {"large", 7, 2, 1, 1},
    {"medium", 5, 2, 1, 0},
    {"small", 3, 1, 1, 0},
}};

const platform::Color kObstacle{0.30f, 0.28f, 0.27f, 1};
// The ground colour of a cell in which no renderer is found.
const platform::Color kGround{0.45f, 0.65f, 0.35f, 1};

using CellTable = std::vector<std::vector<const GridUnit*>>;

// The cells as laid out in the rows: the table is there before the board's Initialize.
CellTable cellsOf(const Grid& grid) {
    // Indices must match the board's layout, so gaps are kept: an empty row handle gives an empty
    // row, and a child without a GridUnit gives a null entry. Readers of the table test for null.
    CellTable table;
    for (const auto& rowHandle : grid.gridRows) {
        std::vector<const GridUnit*> row;
        if (const GridRow* r = rowHandle.get()) {
            for (const auto& child : r->object().children())
                row.push_back(child->getComponent<GridUnit>());
        }
        table.push_back(std::move(row));
    }
    return table;
}

int widestRow(const CellTable& cells) {
    std::size_t widest = 0;
    for (const auto& row : cells)
        widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

// The cell nearest to a world position, or (-1, -1) when none is within half a cell.
GridIndex nearestCell(const CellTable& cells, platform::Vec3 position) {
    // Distance is measured on x and z alone, so a building's height does not matter. The
    // comparison is strict: a building exactly 0.5 from a cell does not match it, and of two
    // equally near cells the first one found wins.
    GridIndex best{-1, -1};
    float bestDistance = 0.5f;
    for (std::size_t x = 0; x < cells.size(); ++x) {
        for (std::size_t y = 0; y < cells[x].size(); ++y) {
            const GridUnit* cell = cells[x][y];
            if (!cell) continue;
            const platform::Vec3 at = cell->transform().position();
            const float d = std::hypot(at.x - position.x, at.z - position.z);
            if (d < bestDistance) {
                bestDistance = d;
                best = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            }
        }
    }
    return best;
}

// The mark a building's body carries, or its shipped colour's when the body has none.
int markOf(const Building& building) {
    if (const auto* body = building.object().getComponentInChildren<platform::Renderer>(true)) {
        // A mark of zero or less counts as none, and the building's own colour is looked up
        // instead. A colour that is not found gives 0, which markSymbol draws as a dot.
        if (body->mark > 0) return body->mark;
    }
    const PaletteColour* shipped = findShippedColour(building.color);
    return shipped ? shipped->mark : 0;
}

// Gives the row and column of a cell's top left corner; x counts rows down and y counts cells
// across. With top 2, cells 2 rows high and a gap of 1, x = 3 starts at row 2 + 3 * 3 = 11.
std::pair<int, int> cornerOf(const BoardScale& scale, int top, int left, std::size_t x,
                             std::size_t y) {
    return {top + static_cast<int>(x) * (scale.cellRows + scale.gapRows),
            left + static_cast<int>(y) * (scale.cellColumns + scale.gapColumns)};
}

void drawTower(TerminalCanvas& canvas, const Building& bottom, const BoardScale& scale, int row,
               int column) {
    std::vector<const Building*> floors;
    Building::ForEachFloorUp(bottom, [&floors](const Building& f) { floors.push_back(&f); });
    const platform::Color base = bottom.color;
    const CellStyle onBase{inkOn(base), base, true};
    // The whole cell is painted in the bottom building's colour first, so the text drawn next lies
    // over it.
    for (int r = 0; r < scale.cellRows; ++r)
        canvas.fill(row + r, column, scale.cellColumns, base);
    const std::string level = std::to_string(bottom.level);
    if (scale.cellRows == 1) {
        // One line: the mark, then the level.
        canvas.put(row, column, markSymbol(markOf(bottom)), onBase);
        canvas.put(row, column + 1,
                   level.substr(0, static_cast<std::size_t>(scale.cellColumns - 1)), onBase);
        return;
    }
    canvas.putCentred(row, column, scale.cellColumns, level, onBase);
    // Below the level, one mark for each floor in that floor's colour; a tower taller than
    // the cell is wide shows how many more.
    const int room = scale.cellColumns;
    // When the floors outnumber the columns, one column is given up for the plus sign. In a cell 5
    // columns wide, five floors show five marks, while seven show four marks and a plus.
    const int shown =
        static_cast<int>(floors.size()) <= room ? static_cast<int>(floors.size()) : room - 1;
    // Centres the marks, or starts at the cell's left edge when they fill it. Three floors in 7
    // columns start (7 - 3) / 2 = 2 columns in.
    int at = column + (room - (static_cast<int>(floors.size()) <= room ? shown : room)) / 2;
    for (int i = 0; i < shown; ++i, ++at) {
        const platform::Color colour = floors[static_cast<std::size_t>(i)]->color;
        canvas.put(row + 1, at, markSymbol(markOf(*floors[static_cast<std::size_t>(i)])),
                   {inkOn(colour), colour, true});
    }
    // The loop has left `at` just past the last mark, which is the column kept free for this sign.
    if (shown < static_cast<int>(floors.size())) canvas.put(row + 1, at, "+", onBase);
}

void drawCell(TerminalCanvas& canvas, const GridUnit& cell, const BoardScale& scale, int row,
              int column) {
    // An obstacle fills its cell with one string repeated on each row, and returns before ground
    // or decoration is considered.
    if (cell.type() == Scripts::Types::GridType::Obstacle) {
        std::string rock;
        for (int c = 0; c < scale.cellColumns; ++c)
            rock += "\u2593";
        for (int r = 0; r < scale.cellRows; ++r)
            canvas.put(row + r, column, rock, {platform::Color{0.55f, 0.52f, 0.50f, 1}, kObstacle});
        return;
    }
    platform::Color ground = kGround;
    // The tile's material colour is used when a renderer is found, so the text follows the look of
    // the board.
    if (const auto* tile = cell.object().getComponentInChildren<platform::Renderer>(true))
        ground = tile->material.color;
    for (int r = 0; r < scale.cellRows; ++r)
        canvas.fill(row + r, column, scale.cellColumns, ground);
    // Decorations grow as children of the cell, after its tile.
    const bool decorated = cell.object().childCount() > 1;
    const CellStyle style{inkOn(ground), ground};
    const int last = scale.cellRows - 1;
    // The upper symbol needs a row of its own. In a cell one row high, `last` is 0 and the flower
    // alone shows the decoration.
    if (decorated && last > 0) canvas.putCentred(row, column, scale.cellColumns, "\u2663", style);
    canvas.putCentred(row + last, column, scale.cellColumns, decorated ? "\u273f" : "\u00b7",
                      style);
}

}  // namespace

const BoardScale& largeScale() {
    return kScales.front();
}

const BoardScale& smallScale() {
    return kScales.back();
}

// Gaps lie between cells and not at the edges, hence one fewer than the cells: 4 cells of 5
// columns with a gap of 1 take 4 * 5 + 3 = 23 columns. A board without cells or rows returns
// early, as the formula would count a gap of -1.
ScreenSize boardSizeAt(const BoardScale& scale, int cellsPerRow, int rowCount) {
    if (cellsPerRow <= 0 || rowCount <= 0) return {};
    return {cellsPerRow * scale.cellColumns + (cellsPerRow - 1) * scale.gapColumns,
            rowCount * scale.cellRows + (rowCount - 1) * scale.gapRows};
}

ScreenSize boardSizeAt(const BoardScale& scale, const Grid& grid) {
    const CellTable cells = cellsOf(grid);
    // Rows may differ in length, so the widest one sets the board's width.
    return boardSizeAt(scale, widestRow(cells), static_cast<int>(cells.size()));
}

// The pointer refers to an entry of the static table, so the caller never frees it. Both
// dimensions must fit, and an exact fit counts; nullptr means that even the smallest scale is too
// big.
const BoardScale* largestScaleWithin(const Grid& grid, ScreenSize room) {
    const CellTable cells = cellsOf(grid);
    for (const BoardScale& scale : kScales) {
        const ScreenSize size =
            boardSizeAt(scale, widestRow(cells), static_cast<int>(cells.size()));
        if (size.columns <= room.columns && size.rows <= room.rows) return &scale;
    }
    return nullptr;
}

void drawBoard(TerminalCanvas& canvas, const Grid& grid, const BoardScale& scale, int top,
               int left) {
    const CellTable cells = cellsOf(grid);
    // Keyed by row and column in the cell table, so the drawing loop can look up a cell's tower
    // directly.
    std::map<std::pair<int, int>, const Building*> towers;
    for (const auto& handle : grid.Buildings()) {
        const Building* b = handle.get();
        if (!b) continue;
        // The place comes from the transform, not from a stored index, so a building in motion
        // appears in the cell it is passing. One with no cell near enough is left out.
        const GridIndex at = nearestCell(cells, b->transform().position());
        // A later building matched to the same cell replaces the earlier one, so one tower is
        // drawn per cell.
        if (at.row >= 0) towers[{at.row, at.column}] = b;
    }
    for (std::size_t x = 0; x < cells.size(); ++x) {
        for (std::size_t y = 0; y < cells[x].size(); ++y) {
            const GridUnit* cell = cells[x][y];
            // A position without a cell is skipped, leaving the canvas there as it was, while its
            // neighbours keep their places.
            if (!cell) continue;
            const auto [row, column] = cornerOf(scale, top, left, x, y);
            const auto tower = towers.find({static_cast<int>(x), static_cast<int>(y)});
            if (tower != towers.end()) {
                drawTower(canvas, *tower->second, scale, row, column);
            } else {
                drawCell(canvas, *cell, scale, row, column);
            }
        }
    }
}

// Finds the screen corner of the cell under a world position, or nothing when the position is off
// the board. The scale, top and left must be those given to drawBoard for the two to line up.
std::optional<std::pair<int, int>> cellOnScreen(const Grid& grid, const BoardScale& scale, int top,
                                                int left, platform::Vec3 position) {
    const GridIndex at = nearestCell(cellsOf(grid), position);
    if (at.row < 0) return std::nullopt;
    return cornerOf(scale, top, left, static_cast<std::size_t>(at.row),
                    static_cast<std::size_t>(at.column));
}

std::string markSymbol(int mark) {
    // In the order of the window's marks: circle, triangle, square, diamond, plus, bars, ring.
    static constexpr std::array<const char*, kMarkCount> kSymbols{
        "\u25cf", "\u25b2", "\u25a0", "\u25c6", "\u271a", "\u2261", "\u25cb"};
    // Marks count from 1 and the array from 0, so mark 3 reads entry 2, the square. Values outside
    // the range, including the 0 that markOf gives for an unknown colour, become a small dot.
    if (mark < 1 || mark > kMarkCount) return "\u00b7";
    return kSymbols[static_cast<std::size_t>(mark - 1)];
}
