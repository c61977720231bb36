// The searches on the full rules (solve) and the table they keep their positions in.

#include <gtest/gtest.h>

#include "model/PositionTable.h"
#include "model/Solver.h"
#include "support/ModelLevel.h"

namespace {

using testing_support::modelLevelOf;

// Keeps the order of the solutions, so that the tests can check the order of the search as well.
std::vector<std::string> swipesOf(const model::SolveResult& result) {
    std::vector<std::string> swipes;
    for (const model::Solution& s : result.solutions)
        swipes.push_back(swipeString(s.swipes));
    return swipes;
}

TEST(Solver, ListsEveryShortestSequenceWithItsScore) {
    const model::Level level = modelLevelOf({"r1 . .", ". . .", ". . r1"});
    // A depth of 0 sets no bound: the search goes on to the first depth that has an ending, here
    // two swipes, and lists all endings of that depth.
    const model::SolveResult result = model::solve(level, {}, 0);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(swipesOf(result),
              (std::vector<std::string>{"RU", "RD", "LU", "LD", "UR", "UL", "DR", "DL"}));
    EXPECT_EQ(result.solutions.front().board.score(), 100);
    EXPECT_EQ(level.describe(result.solutions.front().board),
              (std::vector<std::string>{". . r4+r1", ". . .", ". . ."}));
    // Four swipes from the start, then four from each of the four positions they lead to.
    EXPECT_EQ(result.movesPlayed, 4U + 16U);
    EXPECT_EQ(result.positions, 5U) << "the start and the four it leads to";
    EXPECT_EQ(result.depthSearched, 2);
}

TEST(Solver, TellsLevelsApartByTheirTowersNotOnlyTheirColours) {
    // Right and left both stack the row, into towers of different heights and levels; the
    // score of each solution is that of its own way.
    const model::Level level = modelLevelOf({"r1 r1 . r1", ". . . ."});
    const model::SolveResult result = model::solve(level, {}, 0);
    // The solutions are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(swipesOf(result), (std::vector<std::string>{"R", "L"}));
    EXPECT_EQ(level.describe(result.solutions[0].board)[0], ". . . r5+r1+r1");
    EXPECT_EQ(level.describe(result.solutions[1].board)[0], "r5+r1+r1 . . .");
}

TEST(Solver, StopsAtTheDepthOrALimitAndSaysWhy) {
    const model::Level apart = modelLevelOf({"r1 # r1"});
    const model::SolveResult none = model::solve(apart, {}, 3);
    EXPECT_TRUE(none.solutions.empty());
    EXPECT_FALSE(none.stopped) << "a depth is not a limit";
    // The obstacle holds both reds in place, so each first swipe gives the start again and the
    // search runs dry before depth 3.
    EXPECT_EQ(none.depthSearched, 1) << "nothing new to play after one swipe";

    const model::Level corner = modelLevelOf({"r1 . . .", ". . . .", ". . . r1"});
    // The start and the four positions it leads to are already more than the three allowed, so the
    // search is cut before it reaches an ending.
    const model::SolveResult cut = model::solve(corner, {}, 0, {3, 0.0});
    ASSERT_TRUE(cut.stopped);
    EXPECT_NE(cut.stopped.reason.find("limit of 3 positions"), std::string::npos);
}

TEST(PositionTable, NumbersPositionsInTheOrderTheyCameAndKeepsEachOnce) {
    // A table made for keys of 3 bytes refuses other lengths; the one made without a length below
    // takes them all.
    model::PositionTable fixed(3);
    std::vector<std::uint8_t> key{1, 2, 3};
    EXPECT_EQ(fixed.insert(key).id, 0U);
    key[2] = 4;
    EXPECT_TRUE(fixed.insert(key).added);
    key[2] = 3;
    const auto again = fixed.insert(key);
    EXPECT_FALSE(again.added);
    // A key seen before gives back its first number, even with another key added in between.
    EXPECT_EQ(again.id, 0U);
    EXPECT_THROW(fixed.insert(std::vector<std::uint8_t>{1, 2}), std::length_error);

    // Keys of any length, many more than the first table holds.
    const auto keyOf = [](std::uint32_t i) {
        // Up to twelve filler bytes, then the four bytes of i with the lowest first: 300 becomes
        // 7, 44, 1, 0, 0. The ending differs for each i, so no two keys are equal and the numbers
        // must run along with i.
        std::vector<std::uint8_t> k(i % 13, 7);
        for (int shift = 0; shift < 32; shift += 8)
            k.push_back(static_cast<std::uint8_t>(i >> shift));
        return k;
    };
    model::PositionTable table;
    for (std::uint32_t i = 0; i < 5000; ++i)
        ASSERT_EQ(table.insert(keyOf(i)).id, i);
    // Looks keys up only after all are in, so early ones must have kept their number and bytes
    // while the table grew.
    for (std::uint32_t i = 0; i < 5000; i += 7) {
        const std::vector<std::uint8_t> k = keyOf(i);
        ASSERT_EQ(table.find(k), i);
        const auto stored = table.key(i);
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), k.begin(), k.end()));
    }
    // Read as a number, the last four bytes lie far beyond 5000, so no inserted key can match.
    EXPECT_FALSE(table.find(std::vector<std::uint8_t>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
}

}  // namespace
