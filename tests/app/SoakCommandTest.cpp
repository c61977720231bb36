/*
 * Plays a seeded soak run through the command line and judges it by the JSON summary on its output
 * and the progress text on its error stream. The same command is then run again, and the two
 * summaries must agree once their timing field is removed. Arguments it cannot read must end in
 * status 2 with the usage text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::runSkystack;

// A short soak: random boards through the real game, the invariants after every move.
TEST(SoakCommand, PlaysRandomBoardsThroughTheGameAndReportsNothing) {
    const auto first = runSkystack("soak --seed 7 --swipes 1500");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    auto summary = nlohmann::json::parse(first.out);
    EXPECT_EQ(summary["swipes"], 1500);
    EXPECT_EQ(summary["problems"], nlohmann::json::array());
    // Lower bounds on what was played keep an empty problem list from passing on a run that hardly
    // did anything.
    EXPECT_GE(summary["boards"].get<int>(), 20);
    EXPECT_GE(summary["finished"].get<int>(), 5) << "boards played to their end";
    EXPECT_GE(summary["skipped"].get<int>(), 5) << "boards that could not end";
    EXPECT_GE(summary["doubleStacks"].get<int>(), 1);
    EXPECT_THAT(first.err, HasSubstr("1500 of 1500 swipes"));

    // The seed decides everything but the time it takes.
    const auto second = runSkystack("soak --seed 7 --swipes 1500");
    auto again = nlohmann::json::parse(second.out);
    summary.erase("seconds");
    again.erase("seconds");
    EXPECT_EQ(summary, again);
}

TEST(SoakCommand, RefusesBadArguments) {
    // In order: a missing value, a value that is not a number, a negative seed and an unknown
    // option.
    for (const char* arguments :
         {"soak --swipes", "soak --swipes many", "soak --seed -1", "soak --fast"}) {
        const auto result = runSkystack(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_THAT(result.err, HasSubstr("usage: skystack soak")) << arguments;
    }
}

}  // namespace
