/*
 * Turns a seed into a board and a list of swipes to play on it. A single generator feeds the
 * palette, the size, the cells, the ending and the swipes in that order, so a seed repeats its
 * game as long as the draws keep their number and order; an extra draw shifts what follows it. The
 * board has at least one building, and its floors use letters that the palette defines.
 */
#include "diffcheck/RandomLevels.h"

#include <array>

#include "format/Palette.h"
#include "platform/Random.h"

namespace diffcheck {
namespace {

// Low levels come often, so that equal levels meet and double stacks happen.
constexpr std::array<std::int32_t, 10> kLevels{1, 1, 1, 1, 2, 2, 3, 4, 4, 8};

FloorSpec randomFloor(platform::Random& random, const std::vector<char>& letters) {
    const auto colour =
        static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(letters.size())));
    // Used as an index, so the range must leave out its upper bound. With even draws, 4 floors in
    // 10 are level 1, and two floors share a level 26 times in 100.
    const auto level =
        static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(kLevels.size())));
    return {letters[colour], kLevels[level]};
}

}  // namespace

TestGame randomTestGame(std::uint64_t seed) {
    platform::Random random(seed);
    TestGame game;
    LevelDescription& level = game.level;
    level.source = "random-" + std::to_string(seed) + ".json";
    level.name = "Random " + std::to_string(seed);

    // A few of the game's colours, in a random choice.
    std::vector<PaletteColour> colours(shippedPalette().begin(), shippedPalette().end());
    // A shuffle from the back; the resize below then keeps the first 1 to 7 colours.
    for (std::size_t i = colours.size(); i > 1; --i)
        std::swap(colours[i - 1],
                  colours[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
    colours.resize(static_cast<std::size_t>(random.range(1, 8)));
    std::vector<char> letters;
    for (const PaletteColour& c : colours) {
        level.palette[c.letter] = c.color;
        letters.push_back(c.letter);
    }

    const int width = random.range(3, 9);
    const int height = random.range(3, 9);
    const float obstacles = random.range(0, 3) * 0.1f;
    const float buildings = random.range(0.2f, 0.8f);
    bool anyBuilding = false;
    for (int x = 0; x < height; ++x) {
        std::vector<CellSpec> row;
        for (int y = 0; y < width; ++y) {
            CellSpec cell;
            // One draw settles the kind. With obstacles 0.1 and buildings 0.5, a draw below 0.1 is
            // an obstacle, one below 0.1 + 0.9 * 0.5 = 0.55 a building, and the rest keep the
            // default kind.
            const float draw = random.unit();
            if (draw < obstacles) {
                cell.kind = CellSpec::Kind::Obstacle;
            } else if (draw < obstacles + (1.0f - obstacles) * buildings) {
                cell.kind = CellSpec::Kind::Building;
                cell.floors.push_back(randomFloor(random, letters));
                if (random.unit() < 0.15f) {
                    const int above = random.range(1, 4);
                    for (int f = 0; f < above; ++f)
                        cell.floors.push_back(randomFloor(random, letters));
                }
                anyBuilding = true;
            }
            row.push_back(std::move(cell));
        }
        level.rows.push_back(std::move(row));
    }
    if (!anyBuilding) {
        // Overwrites the corner cell, even an obstacle.
        level.rows[0][0] = CellSpec{CellSpec::Kind::Building, {randomFloor(random, letters)}};
    }
    // Half of the boards end without decorations: their end is raised at once.
    if (random.unit() < 0.5f) level.endingObjects = std::vector<std::string>{};

    // 1 to 14 swipes, drawn last so that they have no influence on the board.
    const int swipes = random.range(1, 15);
    for (int i = 0; i < swipes; ++i)
        game.swipes.push_back(model::kDirections[static_cast<std::size_t>(random.range(0, 4))]);
    return game;
}

}  // namespace diffcheck
