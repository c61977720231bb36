/*
 * Holds the shared rules to one result for both their users, the rules model and the game. Scores
 * are added in bulk and step by step, notice texts are turned back into notices, and MergeCheck is
 * run both on colour numbers and on colour values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "rules/MergeCheck.h"
#include "rules/Notices.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The rules model adds up a swipe's "+100"s in one go; the game steps through them one notice
// at a time. The two must meet, up to the limit.
TEST(SharedRules, HundredsInOneGoMakeTheScoreThatStepByStepMakes) {
    struct Case {
        std::int32_t score;
        std::int64_t count;
    };
    // From kMax - 250 two notices still fit and end at kMax - 50; the third would pass the limit,
    // so both ways have to stop alike there.
    for (const Case c : {Case{0, 0}, Case{0, 3}, Case{150, 7}, Case{kMax - 250, 2},
                         Case{kMax - 250, 3}, Case{kMax, 1}, Case{-1000, 12}}) {
        std::int32_t stepped = c.score;
        for (std::int64_t i = 0; i < c.count; ++i)
            stepped = rules::scoreAfter(stepped, rules::Notice::Plus100);
        EXPECT_EQ(rules::scoreAfterPlus100s(c.score, c.count), stepped)
            << c.score << " and " << c.count << " notices";
    }
    EXPECT_EQ(rules::scoreAfter(300, rules::Notice::Double), 600);
    // kMax / 2 + 1 is 2^30, the smallest score whose double no longer fits: it is one more than
    // kMax.
    EXPECT_EQ(rules::scoreAfter(kMax / 2 + 1, rules::Notice::Double), kMax);
}

TEST(SharedRules, AMessageIsANoticeOnlyAsTheGameShowsIt) {
    for (const rules::Notice notice : {rules::Notice::Plus100, rules::Notice::Double})
        EXPECT_EQ(rules::noticeOf(rules::textOf(notice)), notice);
    for (const char* other : {"", "+10", "2X", "+100 ", "Level 2"})
        EXPECT_EQ(rules::noticeOf(other), std::nullopt) << '"' << other << '"';
}

// The model numbers colours up to 255; those past 63 are kept apart from the first 64.
TEST(SharedRules, TheMergeCheckFindsTwoOfAColourAmongAnyOfTheModelsColours) {
    struct Case {
        std::vector<std::uint8_t> colours;
        bool mergeLeft;
    };
    // 6, 70, 134 and 198 lie 64 apart and share their low six bits, so a check that kept only
    // those would report a merge. The third case has colours on both sides of each edge between
    // blocks of 64.
    for (const Case& c :
         {Case{{1, 2, 3}, false}, Case{{1, 2, 1}, true},
          Case{{63, 64, 127, 128, 191, 192, 255, 0}, false}, Case{{70, 5, 70}, true},
          Case{{255, 1, 255}, true}, Case{{6, 70, 134, 198}, false}}) {
        rules::MergeCheck<rules::ColourNumbers> merges;
        for (const std::uint8_t colour : c.colours)
            merges.see(colour);
        EXPECT_EQ(merges.mergeLeft(), c.mergeLeft) << ::testing::PrintToString(c.colours);
    }
}

TEST(SharedRules, TheGamesColoursMergeByColourEquality) {
    rules::MergeCheck<rules::ColourValues> merges;
    EXPECT_FALSE(merges.see(platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(merges.see(platform::Color{0.0f, 0.0f, 1.0f, 1.0f}));
    // Matches the first colour, not the one just before it, so see has to compare with all the
    // colours seen so far.
    EXPECT_TRUE(merges.see(platform::Color{1.0f, 0.000001f, 0.0f, 1.0f}))
        << "within the tolerance of sameColour";
    EXPECT_TRUE(merges.mergeLeft());
}

}  // namespace
