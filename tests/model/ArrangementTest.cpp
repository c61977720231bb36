// The searches play on arrangements (colours only) with rules of their own; they must lead
// where the full rules lead.

#include <gtest/gtest.h>

#include "diffcheck/RandomLevels.h"
#include "model/Arrangement.h"
#include "model/Rules.h"
#include "support/ModelLevel.h"

namespace {

// Both models play the same random game side by side, and after each swipe the full board is
// reduced to its colours and compared, so a failure names the first swipe on which they part.
TEST(Arrangement, SwipesLeadWhereTheFullRulesLead) {
    int swipes = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        const diffcheck::TestGame game = diffcheck::randomTestGame(seed);
        const model::Level level(game.level);
        model::Rules rules(level.shape());
        const model::ArrangementRules colours(level.shape(), level.colourCount());
        model::Board board = level.start();
        model::Arrangement spots = model::arrangementOf(level.shape(), board);
        // Receives each result before the swap, so that a swipe reads one buffer and writes the
        // other.
        model::Arrangement next(spots.size());
        for (const Direction d : game.swipes) {
            board = rules.swipe(board, d);
            colours.swipe(spots.data(), d, next.data());
            std::swap(spots, next);
            ++swipes;
            ASSERT_EQ(spots, model::arrangementOf(level.shape(), board))
                << "seed " << seed << " after " << swipes << " swipes";
            // An arrangement carries no ended flag, so the missing merge has to stand for it. The
            // comparison comes after a swipe because a start without a merge ends only on its
            // first swipe.
            ASSERT_EQ(!colours.canMerge(spots.data()), board.ended()) << "seed " << seed;
            if (board.ended()) break;
        }
    }
    // Keeps the test from passing on games that end too early: 400 games need nearly four swipes
    // each on average.
    EXPECT_GT(swipes, 1500);
}

TEST(Arrangement, PacksIntoHalfAByteASpotWhileTheColoursFit) {
    struct Case {
        int colours;
        std::size_t keyBytes;
    };
    const model::Level level = testing_support::modelLevelOf({"r1 b1 . # g1", "y1 . . # ."});
    ASSERT_EQ(level.shape().spotCount(), 8);
    // The value 0 is used too, so 15 colours just fill the sixteen values of half a byte and eight
    // spots take 4 bytes. From 16 colours on a spot needs a whole byte, which makes 8.
    for (const Case c : {Case{4, 4}, Case{15, 4}, Case{16, 8}, Case{200, 8}}) {
        const model::ArrangementRules rules(level.shape(), c.colours);
        EXPECT_EQ(rules.keyBytes(), c.keyBytes) << c.colours;
        // The highest colour sits next to a 1, so a value cut short or spilling into its neighbour
        // would show.
        const model::Arrangement spots{1, static_cast<model::Colour>(c.colours), 0, 3, 0, 0, 2, 0};
        std::vector<std::uint8_t> key(rules.keyBytes());
        rules.pack(spots.data(), key.data());
        model::Arrangement back(spots.size());
        rules.unpack(key.data(), back.data());
        EXPECT_EQ(back, spots) << c.colours;
    }
    // An odd count of spots: the last byte holds one.
    const model::Level odd = testing_support::modelLevelOf({"r1 . #", ". . ."});
    const model::ArrangementRules rules(odd.shape(), 3);
    // Six cells less one obstacle leave five spots, and five halves round up to 3 bytes.
    EXPECT_EQ(rules.keyBytes(), 3U) << "five spots";
    const model::Arrangement spots{3, 0, 1, 2, 3};
    std::vector<std::uint8_t> key(rules.keyBytes());
    rules.pack(spots.data(), key.data());
    model::Arrangement back(spots.size());
    rules.unpack(key.data(), back.data());
    EXPECT_EQ(back, spots);
}

}  // namespace
