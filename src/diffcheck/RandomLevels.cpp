#include "diffcheck/RandomLevels.h"

#include <string>

#include "board/RandomBoard.h"
#include "platform/Random.h"

namespace diffcheck {

TestGame randomTestGame(std::uint64_t seed) {
    platform::Random random(seed);
    TestGame game;
    // Boards of one or two cells a side end too soon to say much; the soak plays them.
    game.level = randomBoard(random, {3, kMaxBoardSide, kMaxFloorLevel});
    game.level.source = "random-" + std::to_string(seed) + ".json";
    game.level.name = "Random " + std::to_string(seed);
    const int swipes = random.range(1, 15);
    for (int i = 0; i < swipes; ++i)
        game.swipes.push_back(kDirections[static_cast<std::size_t>(random.range(0, 4))]);
    return game;
}

}  // namespace diffcheck
