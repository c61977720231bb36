/*
 * Runs the hint command on small levels written to a temporary folder and checks its advice, its
 * exit status and its JSON answer. Status 0 comes with a swipe to make, 1 when no swipe can help,
 * and 2 for a swipe list that cannot be read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::runSkystack;
using testing_support::TempFolder;

struct HintCase {
    const char* name;
    const char* swipes;
    int status;
    const char* says;
};

class HintCommandTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintCommandTest, GivesTheNextSwipeOfAShortestEnding) {
    const HintCase& c = GetParam();
    const TempFolder folder;
    // Up or down puts the blue between the reds for good; right then up ends it.
    const auto level = folder.write("level.json", R"({"palette": {"r": "#D2402F", "b": "#2A52B0"},
        "grid": ["r1 . . .", ". . . .", ". b1 . r1"]})");
    const auto result =
        runSkystack("hint '" + level.string() + "' --swipes '" + std::string(c.swipes) + "'");
    EXPECT_EQ(result.status, c.status) << result.out << result.err;
    EXPECT_THAT(result.out, HasSubstr(c.says));
}

// R takes the top red to the last column, above the other red, and U then joins them: two swipes.
// L first only moves the pieces left without changing their order, so R and U still end the level.
// In "R U D" the level is over after U, so there is no hint to give and D is reported as not
// played.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintCommandTest,
    ::testing::Values(
        HintCase{"FromTheStart", "", 0,
                 "Swipe R (right): the level can end in 2 swipes from here, with RU."},
        HintCase{"AfterASwipe", "L", 0, "Swipe R (right): the level can end in 2 swipes"},
        HintCase{"OneSwipeFromTheEnd", "R", 0, "Swipe U (up): the level can end in 1 swipe"},
        HintCase{"InADeadEnd", "U", 1, "the level can never end from here (a dead end)"},
        HintCase{"AfterTheEnd", "R U D", 1,
                 "swipe 2 ended it, and the swipes after it are not played"}),
    [](const auto& test) { return std::string(test.param.name); });

// With two reds in opposite corners several endings of two swipes exist, for example L then U. The
// test therefore also fixes which one is given: "RU", with its first swipe as the hint.
TEST(HintCommand, AnswersInJsonAndRefusesABadSwipe) {
    const TempFolder folder;
    const auto level = folder.write("level.json", R"({"palette": {"r": "#D2402F"},
        "grid": ["r1 . .", ". . .", ". . r1"]})");
    const auto result = runSkystack("hint '" + level.string() + "' --json");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["hint"], "R");
    EXPECT_EQ(json["shortestEnding"], "RU");
    const auto bad = runSkystack("hint '" + level.string() + "' --swipes 'R X'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, HasSubstr("\"X\" is not a swipe"));
}

}  // namespace
