/*
 * Checks the list helpers against results worked out by hand. The random helpers take no generator
 * argument, so those tests share a fixture that seeds the world's generator, then replay the same
 * draws on a second generator with the same seed. Matching the next draw of both afterwards shows
 * that a helper used exactly the expected number of draws. The tests for swapping, comparing and
 * row copying need no world and run from tables or small literals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "platform/Random.h"
#include "platform/World.h"
#include "util/ListHelpers.h"

namespace {

using Brevant::Utils::Array2D;
using Brevant::Utils::ListHelpers;

// The value itself carries no meaning for the tests; what matters is that the world's generator
// and the one from sameSeed() both start from it.
constexpr std::uint64_t kSeed = 20240611;

class ListHelpersTest : public ::testing::Test {
protected:
    // Seeds before each test, so a test's draws don't depend on which tests ran earlier.
    void SetUp() override { world.random().seed(kSeed); }

    // An independent generator in the state the world's started from.
    static platform::Random sameSeed() { return platform::Random(kSeed); }

    // The helpers are never handed this world, yet the tests expect their draws to come from its
    // generator. Each test gets a new one.
    platform::World world;
};

// Gives 0, 1, ... count - 1, so every element is distinct and a misplaced one shows. The count
// must not be negative: the cast to size_t would turn -1 into an enormous length.
std::vector<int> iota(int count) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

TEST_F(ListHelpersTest, ShuffleDrawsCountMinusOneTimesFromTheWorldsGenerator) {
    std::vector<int> list = iota(10);
    ListHelpers::Shuffle(list);

    // The same permutation by hand: draw k in [0, n) first, then swap k with the new last.
    platform::Random hand = sameSeed();
    std::vector<int> expected = iota(10);
    // With ten elements n runs from 10 down to 2, which makes nine draws. The upper bound of range
    // is exclusive, so the first k is 0 to 9 and is swapped with index 9, the next is 0 to 8 and
    // is swapped with index 8. An element may be swapped with itself.
    for (std::int32_t n = 10; n > 1; --n) {
        const std::int32_t k = hand.range(0, n);
        std::swap(expected[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(n - 1)]);
    }
    EXPECT_EQ(list, expected);
    // Equal lists alone would not reveal an extra draw at the end. Both generators must now stand
    // at the same point, so their next values agree.
    EXPECT_EQ(world.random().next(), hand.next()) << "the shuffle took a different number of draws";
}

TEST_F(ListHelpersTest, ShuffleDrawsNothingForNoneOrOneElement) {
    std::vector<std::string> one{"only"};
    ListHelpers::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});

    std::vector<std::string> none;
    ListHelpers::Shuffle(none);
    EXPECT_TRUE(none.empty());

    // Neither call above may touch the generator, so its next value is still the first one of the
    // seed.
    EXPECT_EQ(world.random().next(), sameSeed().next());
}

TEST_F(ListHelpersTest, ShuffleWorksOnAnyIndexableListAndKeepsTheElements) {
    std::array<int, 6> list{5, 5, 1, 2, 3, 4};
    ListHelpers::Shuffle(list);
    // Sorting removes the dependence on the drawn order. The value 5 is there twice, so a shuffle
    // that overwrote one element with another would show up as a wrong count.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::array<int, 6>{1, 2, 3, 4, 5, 5}));
}

// One swap by value: the list before, the two values to look for, and the whole list after, so
// that untouched positions are checked too.
struct SwapCase {
    std::vector<std::string> list;
    std::string first;
    std::string second;
    std::vector<std::string> expected;
};

// Each value is turned into an index before the swap. In the first row "a" is at 0 and the last
// "b" at 3, so those two trade places and the "b" at 1 stays. In the third row "d" is not found
// and counts as index 0, so "a" and "c" trade places.
TEST(ListHelpersSwapElementsTest, SwapsTheLastOccurrencesAndTakesIndexZeroForAMissingValue) {
    const std::vector<SwapCase> cases{
        {{"a", "b", "c", "b"}, "a", "b", {"b", "b", "c", "a"}},  // last occurrence of b
        {{"a", "b", "a", "c"}, "a", "c", {"a", "b", "c", "a"}},  // last occurrence of a
        {{"a", "b", "c"}, "d", "c", {"c", "b", "a"}},            // d is missing: index 0
        {{"a", "b", "c"}, "c", "d", {"c", "b", "a"}},            // either side may be missing
        {{"a", "b", "c"}, "b", "c", {"a", "c", "b"}},
        {{"a", "b", "c"}, "b", "b", {"a", "b", "c"}},  // the same value swaps with itself
        {{"a", "b"}, "x", "y", {"a", "b"}},            // both missing: index 0 with index 0
    };
    for (const auto& c : cases) {
        std::vector<std::string> list = c.list;
        ListHelpers::SwapElements(list, c.first, c.second);
        EXPECT_EQ(list, c.expected) << "swapping " << c.first << " and " << c.second;
    }
}

struct CompareCase {
    std::vector<int> a;
    std::vector<int> b;
    bool same;
};

// Order is ignored but counts matter: 1, 1, 2 equals 1, 2, 1, while 1, 2, 2 has one 1 too few. The
// rows with unequal lengths are tried both ways round.
TEST(ListHelpersCompareListsTest, ComparesAsMultisets) {
    const std::vector<CompareCase> cases{
        {{1, 1, 2}, {1, 2, 1}, true},
        {{1, 1, 2}, {1, 2, 2}, false},  // same length and members, other multiplicities
        {{}, {}, true},
        {{1, 2}, {1, 2, 3}, false},
        {{1, 2, 3}, {1, 2}, false},
        {{1, 2}, {3, 4}, false},
        {{7}, {7}, true},
        {{3, 1, 2}, {2, 3, 1}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListHelpers::CompareLists(c.a, c.b), c.same)
            << ::testing::PrintToString(c.a) << " vs " << ::testing::PrintToString(c.b);
    }
}

// The pointer form separates a null list from an empty one. Two nulls are unequal as well,
// although two empty lists compare equal in the table above.
TEST(ListHelpersCompareListsTest, AMissingListIsNeverEqual) {
    const std::vector<int> empty;
    const std::vector<int>* missing = nullptr;
    EXPECT_FALSE(ListHelpers::CompareLists(missing, &empty));
    EXPECT_FALSE(ListHelpers::CompareLists(&empty, missing));
    EXPECT_FALSE(ListHelpers::CompareLists(missing, missing));
}

TEST(ListHelpersCompareListsTest, WorksForStrings) {
    const std::vector<std::string> a{"red", "blue", "red"};
    EXPECT_TRUE(ListHelpers::CompareLists(a, std::vector<std::string>{"red", "red", "blue"}));
    EXPECT_FALSE(ListHelpers::CompareLists(a, std::vector<std::string>{"red", "blue", "blue"}));
}

TEST_F(ListHelpersTest, PickRandomOnOneElementReturnsIt) {
    EXPECT_EQ(ListHelpers::PickRandom(std::vector<std::string>{"level one"}), "level one");
}

TEST_F(ListHelpersTest, PickRandomTakesTheElementAtADrawFromTheWholeRange) {
    const std::vector<int> list{10, 20, 30, 40};
    platform::Random hand = sameSeed();
    // Fifty picks in step with the hand-driven generator show one draw per pick. The bound 4 is
    // exclusive, so the index is 0 to 3 and the last element can be picked.
    for (int pick = 0; pick < 50; ++pick) {
        const int expected = list[static_cast<std::size_t>(hand.range(0, 4))];
        // Stops at the first mismatch, since once the two generators are out of step the later
        // picks say nothing more.
        ASSERT_EQ(ListHelpers::PickRandom(list), expected) << "pick " << pick;
    }
}

// The second argument is a row index. Every value is ten times its row plus its column, so 12 can
// only come from row 1, column 2, and a mix-up of rows and columns is easy to read from a failure.
TEST(ListHelpersOneDimensionTest, CopiesOneRowInColumnOrder) {
    // 3 rows of 4 columns, row after row.
    const Array2D<int> grid{3, 4, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23}};
    EXPECT_EQ(ListHelpers::GetJustOneDimensionOfArray(grid, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ListHelpers::GetJustOneDimensionOfArray(grid, 1), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(ListHelpers::GetJustOneDimensionOfArray(grid, 2), (std::vector<int>{20, 21, 22, 23}));

    // With one column per row, the row copy has a single element. Taking row 1 of two tells the
    // row count and the column count apart.
    const Array2D<std::string> column{2, 1, {"top", "bottom"}};
    EXPECT_EQ(ListHelpers::GetJustOneDimensionOfArray(column, 1),
              std::vector<std::string>{"bottom"});
}

}  // namespace
