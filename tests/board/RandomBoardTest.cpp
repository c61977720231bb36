/*
 * Generates boards from thousands of seeds and checks that each one is legal, uses shipped colours
 * and survives being written to a level file and read back. While looping it also tallies sizes,
 * obstacles, towers, high levels and ending lists, so that the generator is shown to reach its
 * whole range and not just to stay inside it. A last test pins down that a board depends only on
 * the state of the generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "board/RandomBoard.h"
#include "format/LevelFileWriter.h"
#include "format/Palette.h"

namespace {

struct RangeCase {
    const char* name;
    RandomBoardRange range;
};

class RandomBoards : public ::testing::TestWithParam<RangeCase> {};

// Over many seeds every board is a legal level of the shipped colours within its range,
// which its own level file reads back as; and the seeds reach what the checks need: both
// ends of the range, obstacles, pre-built towers, levels beyond the shipped ones, boards
// with and without decorations.
TEST_P(RandomBoards, AreLegalShippedColouredAndReachTheirRange) {
    const RandomBoardRange& range = GetParam().range;
    std::set<std::size_t> sides;
    int obstacles = 0, towers = 0, highLevels = 0, plain = 0;
    // The seeds are fixed, so the tallies below come out the same on each run and their limits
    // cannot fail by chance.
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        platform::Random random(seed);
        LevelDescription board = randomBoard(random, range);
        board.name = "seed " + std::to_string(seed);
        SCOPED_TRACE(board.name);

        const LevelDescription read = parseLevelFile(levelFileText(board), board.name);
        // Assertions that end the test are used inside the loop, so one fault does not repeat
        // itself for thousands of seeds.
        ASSERT_EQ(read.rows, board.rows);
        ASSERT_EQ(read.palette, board.palette);
        ASSERT_EQ(read.endingObjects, board.endingObjects);
        for (const auto& [letter, color] : board.palette) {
            const PaletteColour* shipped = findShippedColour(color);
            ASSERT_NE(shipped, nullptr);
            EXPECT_EQ(shipped->letter, letter);
        }
        // Widths and heights go into one set, so an end of the range counts as reached by either.
        for (const std::size_t side : {board.width(), board.height()}) {
            ASSERT_GE(side, range.smallestSide);
            ASSERT_LE(side, range.largestSide);
            sides.insert(side);
        }
        for (const auto& row : board.rows) {
            for (const CellSpec& cell : row) {
                // The comparison adds 1 when true and 0 when false.
                obstacles += cell.kind == CellSpec::Kind::Obstacle;
                towers += cell.floors.size() > 1;
                for (const FloorSpec& floor : cell.floors) {
                    ASSERT_LE(floor.level, range.highestLevel);
                    highLevels += floor.level > 8;
                }
            }
        }
        // Counts boards that carry an ending list of their own; those that leave it unset are the
        // rest.
        plain += board.endingObjects.has_value();
    }
    EXPECT_TRUE(sides.contains(range.smallestSide));
    EXPECT_TRUE(sides.contains(range.largestSide));
    EXPECT_GT(obstacles, 0);
    EXPECT_GT(towers, 0);
    // Works both ways: levels above 8 must turn up when the range allows them and must not when it
    // stops at 8.
    EXPECT_EQ(highLevels > 0, range.highestLevel > 8);
    EXPECT_GT(plain, 1000);
    EXPECT_LT(plain, 2000);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomBoards,
                         ::testing::Values(RangeCase{"Whole", {}},
                                           RangeCase{"SmallAndLow", {3, 8, 8}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RandomBoard, TheSameGeneratorStateGivesTheSameBoard) {
    platform::Random first(42), second(42);
    const LevelDescription a = randomBoard(first);
    const LevelDescription b = randomBoard(second);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.palette, b.palette);
    // Equal next numbers show that both generators were left at the same point, not just that the
    // boards agree.
    EXPECT_EQ(first.next(), second.next());
}

}  // namespace
