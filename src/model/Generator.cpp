/*
 * Draws a board from a seed and then judges it by searching all it can reach. candidateBoard()
 * checks the settings first and takes every random number from one generator, in a fixed order:
 * obstacle cells, then for each colour its building count and their cells. Any change to that
 * order gives existing seeds different boards. prove() leaves the search to explore() and only
 * weighs its result.
 */
#include "model/Generator.h"

#include <stdexcept>
#include <string>

#include "format/Palette.h"
#include "model/Level.h"
#include "platform/Random.h"

namespace model {
namespace {

constexpr char kColourOrder[] = {'r', 'b', 'y', 'g', 'p', 'o', 's'};
constexpr int kMaxColours = static_cast<int>(sizeof kColourOrder);

// The upper bound of range() is exclusive, so the first case gives 2 or 3. A fixed total is shared
// out with the remainder going to the first colours: 7 buildings in 3 colours become 3, 2 and 2.
int buildingsOf(const GeneratorSettings& s, int colour, platform::Random& random) {
    if (s.buildings == 0) return random.range(2, 4);
    return s.buildings / s.colours + (colour < s.buildings % s.colours ? 1 : 0);
}

}  // namespace

void checkSettings(const GeneratorSettings& s) {
    if (s.width < 1 || s.height < 1 || s.width * s.height > 400)
        throw std::invalid_argument("the size is from 1x1 to 20x20");
    if (s.colours < 1 || s.colours > kMaxColours)
        throw std::invalid_argument("the colours are from 1 to " + std::to_string(kMaxColours));
    if (s.obstacles < 0) throw std::invalid_argument("the obstacles are 0 or more");
    if (s.buildings != 0 && s.buildings < 2 * s.colours)
        throw std::invalid_argument("at least two buildings of each colour, so " +
                                    std::to_string(2 * s.colours) + " buildings or more");
    if (s.par < 1) throw std::invalid_argument("the par is 1 or more");
    // With no fixed total the largest draw counts, three of each colour. Two colours on a 5x5
    // board may need 6 cells, which leaves room for at most 19 obstacles.
    const int most = s.buildings != 0 ? s.buildings : 3 * s.colours;
    if (s.obstacles + most > s.width * s.height) {
        throw std::invalid_argument("a " + std::to_string(s.width) + "x" +
                                    std::to_string(s.height) + " board has no room for " +
                                    std::to_string(s.obstacles) + " obstacles and up to " +
                                    std::to_string(most) + " buildings");
    }
}

LevelDescription candidateBoard(const GeneratorSettings& s, std::uint64_t seed) {
    // This must come before any drawing: it keeps the colour index inside kColourOrder and makes
    // sure the free cells cannot run out.
    checkSettings(s);
    platform::Random random(seed);
    LevelDescription level;
    level.name = "Generated " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                 ", seed " + std::to_string(seed);
    level.source = level.name;
    level.rows.assign(static_cast<std::size_t>(s.height),
                      std::vector<CellSpec>(static_cast<std::size_t>(s.width)));

    // The free cells, drawn from without putting back.
    std::vector<int> free;
    for (int cell = 0; cell < s.width * s.height; ++cell)
        free.push_back(cell);
    // Hands out a random free cell once: the last entry fills the gap, so nothing is shifted. The
    // reference points into level.rows, which must not be resized meanwhile. On a board 5 wide,
    // cell 7 is row 1, position 2.
    const auto take = [&]() -> CellSpec& {
        const auto pick =
            static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(free.size())));
        const int cell = free[pick];
        free[pick] = free.back();
        free.pop_back();
        return level.rows[static_cast<std::size_t>(cell / s.width)]
                         [static_cast<std::size_t>(cell % s.width)];
    };
    for (int i = 0; i < s.obstacles; ++i)
        take().kind = CellSpec::Kind::Obstacle;
    for (int colour = 0; colour < s.colours; ++colour) {
        const char letter = kColourOrder[colour];
        // Only the colours in use enter the palette, since its size becomes the model's colour
        // count.
        for (const PaletteColour& shipped : shippedPalette()) {
            if (shipped.letter == letter) level.palette[letter] = shipped.color;
        }
        // The count is drawn once, when the loop starts, and before the cells of that colour.
        for (int n = buildingsOf(s, colour, random); n > 0; --n)
            take() = CellSpec{CellSpec::Kind::Building, {{letter, 1}}};
    }
    return level;
}

Proof prove(const LevelDescription& candidate, const GeneratorSettings& settings) {
    Proof proof;
    proof.exploration = explore(Level(candidate), settings.limits);
    const Exploration& x = proof.exploration;
    // A stopped search reports zero dead ends, so complete() has to hold before that zero means
    // anything. canEnd() comes before the last test because shortestEnding is empty without an
    // ending.
    proof.accepted = x.complete() && x.canEnd() && x.deadEnds == 0 &&
                     x.shortestEnding->size() == static_cast<std::size_t>(settings.par);
    return proof;
}

}  // namespace model
