/*
 * Writes the JSON text of a level: size, palette and cell shares are drawn first, then the cells
 * row by row. Everything random comes from the one generator passed in, so the order and number of
 * draws are part of the result: adding, dropping or moving a draw changes the level that a given
 * state yields.
 */
#include "app/RandomLevel.h"

#include <array>
#include <utility>

#include "format/LevelFile.h"

namespace {

// A level with n colours uses the first n entries, for its palette and its towers alike, so a
// tower never names a letter the palette lacks.
constexpr std::array<std::pair<char, const char*>, 6> kColours{{{'r', "#D2402F"},
                                                                {'b', "#2A52B0"},
                                                                {'g', "#3E9B4F"},
                                                                {'y', "#E8B730"},
                                                                {'p', "#8E44AD"},
                                                                {'o', "#E67E22"}}};

// The upper bound of range is exclusive: the draw is 0 to 99, so 30 is true for 30 values of 100.
bool chance(platform::Random& random, int percent) {
    return random.range(0, 100) < percent;
}

// Mostly small boards, now and then the largest.
int side(platform::Random& random) {
    // The inner draw picks a limit, the outer one a side up to it: a limit of 4 gives a side from
    // 1 to 4.
    const auto largest = static_cast<std::int32_t>(kMaxBoardSide);
    return 1 + random.range(0, random.range(1, largest + 1));
}

std::int32_t floorLevel(platform::Random& random) {
    // The second chance applies only to the 97% left by the first, so about 82% of floors get
    // level 1 or 2.
    if (chance(random, 3)) return random.range(1, kMaxFloorLevel + 1);
    if (chance(random, 15)) return random.range(3, 9);
    return random.range(1, 3);
}

std::string tower(platform::Random& random, int colours) {
    // One floor, or 2 to 4 joined by '+', as in "r1+b2+r7".
    const int floors = chance(random, 85) ? 1 : random.range(2, 5);
    std::string token;
    for (int f = 0; f < floors; ++f) {
        if (f > 0) token += '+';
        token += kColours[static_cast<std::size_t>(random.range(0, colours))].first;
        token += std::to_string(floorLevel(random));
    }
    return token;
}

}  // namespace

std::string randomLevelText(platform::Random& random, const std::string& name) {
    const int width = side(random);
    const int height = side(random);
    const int colours = random.range(1, static_cast<std::int32_t>(kColours.size()) + 1);
    // At most 24 here and 69 below, so at least 7 rolls of 100 leave a cell empty.
    const int obstaclePercent = random.range(0, 25);
    const int buildingPercent = random.range(20, 70);

    std::string text = "{\n  \"name\": \"" + name + "\",\n  \"palette\": {";
    for (int c = 0; c < colours; ++c) {
        const auto& [letter, hex] = kColours[static_cast<std::size_t>(c)];
        text += std::string(c > 0 ? ", " : " ") + "\"" + letter + "\": \"" + hex + "\"";
    }
    text += " },\n  \"grid\": [";
    // One cell always holds a building, so that every board can be played.
    const int certain = random.range(0, width * height);
    // Here x counts the rows and y the cells in a row, so x * width + y numbers the cells in
    // reading order.
    for (int x = 0; x < height; ++x) {
        text += x > 0 ? ",\n    \"" : "\n    \"";
        for (int y = 0; y < width; ++y) {
            if (y > 0) text += ' ';
            // With 40 for buildings and 10 for obstacles, 0 to 39 is a tower, 40 to 49 an obstacle
            // and the rest empty.
            const int roll = random.range(0, 100);
            if (x * width + y == certain || roll < buildingPercent) {
                text += tower(random, colours);
            } else if (roll < buildingPercent + obstaclePercent) {
                text += '#';
            } else {
                text += '.';
            }
        }
        text += '"';
    }
    text += "\n  ]";
    if (chance(random, 30)) text += ",\n  \"endingObjects\": []";
    return text + "\n}\n";
}
