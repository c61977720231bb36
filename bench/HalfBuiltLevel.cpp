/*
 * Writes a level as JSON text, drawing each built cell's colour letter and then its level from one
 * seeded generator, so the order of the draws decides the board.
 */
#include "HalfBuiltLevel.h"

#include "platform/Random.h"

std::string halfBuiltLevelText(int side, std::uint64_t seed) {
    platform::Random random(seed);
    std::string text =
        R"({"palette": {"r": "#E53935", "b": "#1E88E5", "g": "#43A047", "y": "#FDD835"},)"
        R"( "endingObjects": [], "grid": [)";
    const char letters[] = {'r', 'b', 'g', 'y'};
    for (int x = 0; x < side; ++x) {
        text += x ? ", \"" : "\"";
        for (int y = 0; y < side; ++y) {
            if (y) text += ' ';
            if ((x + y) % 2 == 0) {
                text += letters[random.range(0, 4)];
                // The upper bound is exclusive: levels 1 to 3.
                text += std::to_string(random.range(1, 4));
            } else {
                text += '.';
            }
        }
        text += '"';
    }
    return text + "]}";
}
