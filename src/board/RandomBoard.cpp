/*
 * Draws a board description from a random generator: a choice of colours first, then the sides,
 * the shares of obstacles and buildings, and the cells row by row. The helpers share the one
 * generator, so adding, dropping or reordering a draw changes the board that a given seed makes.
 * The upper bound given to range() is exclusive throughout.
 */
#include "board/RandomBoard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "format/Palette.h"

namespace {

constexpr std::int32_t kCommonHighLevel = 8;

bool chance(platform::Random& random, int percent) {
    return random.range(0, 100) < percent;
}

// A draw within a draw favours small sides. With sides 1 to 4 the inner draw gives 1 to 4 and the
// outer one stays below it, so a side of 4 needs the top of both, 1 chance in 16 if draws are
// even. The largest side must not be below the smallest.
std::int32_t drawSide(platform::Random& random, const RandomBoardRange& range) {
    const auto smallest = static_cast<std::int32_t>(range.smallestSide);
    const auto largest = static_cast<std::int32_t>(range.largestSide);
    return smallest + random.range(0, random.range(1, largest - smallest + 2));
}

std::int32_t drawLevel(platform::Random& random, std::int32_t highest) {
    if (chance(random, 3)) return random.range(1, highest + 1);
    const std::int32_t high = std::min(kCommonHighLevel, highest);
    // The inner min keeps the range from being empty when the highest level is below 3: with 2 it
    // is range(2, 3), which gives 2.
    if (chance(random, 15)) return random.range(std::min(3, high), high + 1);
    return random.range(1, std::min(2, high) + 1);
}

CellSpec drawTower(platform::Random& random, const std::vector<char>& letters,
                   std::int32_t highestLevel) {
    CellSpec tower{CellSpec::Kind::Building, {}};
    const int floors = chance(random, 85) ? 1 : random.range(2, 5);
    for (int f = 0; f < floors; ++f) {
        const auto colour =
            static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(letters.size())));
        tower.floors.push_back({letters[colour], drawLevel(random, highestLevel)});
    }
    return tower;
}

}  // namespace

LevelDescription randomBoard(platform::Random& random, const RandomBoardRange& range) {
    LevelDescription level;

    std::vector<PaletteColour> colours(shippedPalette().begin(), shippedPalette().end());
    // Shuffled before the cut below, so that the colours kept are a random subset and not the
    // palette's first ones.
    for (std::size_t i = colours.size(); i > 1; --i)
        std::swap(colours[i - 1],
                  colours[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
    colours.resize(
        static_cast<std::size_t>(random.range(1, static_cast<std::int32_t>(colours.size()) + 1)));
    std::vector<char> letters;
    for (const PaletteColour& c : colours) {
        level.palette[c.letter] = c.color;
        letters.push_back(c.letter);
    }

    const std::int32_t width = drawSide(random, range);
    const std::int32_t height = drawSide(random, range);
    const int obstaclePercent = random.range(0, 25);
    const int buildingPercent = random.range(20, 70);
    const std::int32_t certain = random.range(0, width * height);
    for (std::int32_t row = 0; row < height; ++row) {
        std::vector<CellSpec> cells;
        for (std::int32_t column = 0; column < width; ++column) {
            const int roll = random.range(0, 100);
            // With 40 percent buildings and 10 percent obstacles, rolls 0 to 39 build, 40 to 49
            // block and the rest leave a default cell. The `certain` cell builds whatever its
            // roll.
            if (row * width + column == certain || roll < buildingPercent) {
                cells.push_back(drawTower(random, letters, range.highestLevel));
            } else if (roll < buildingPercent + obstaclePercent) {
                cells.push_back({CellSpec::Kind::Obstacle, {}});
            } else {
                cells.emplace_back();
            }
        }
        level.rows.push_back(std::move(cells));
    }
    if (chance(random, 50)) level.endingObjects = std::vector<std::string>{};
    return level;
}
