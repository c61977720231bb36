// `skystack sim` at the edges a player and a designer reach: a swipe after the board has
// ended, and files that cannot be used.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::runSkystack;
using testing_support::TempFolder;

TEST(SimEdgeCases, ASwipeAfterTheBoardHasEndedMovesNothing) {
    // R ends the first shipped level; its decorations then grow for two seconds, and the
    // level finishes only after them. The L that follows must not move the board.
    const auto result = runSkystack(std::string("sim '") + SKYSTACK_CONTENT_DIR +
                                    "/levels/01-first-steps.json' --swipes 'R L' --trace");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["grid"], nlohmann::json::parse(R"([".     .     r4+r1", ".     .     .",
                                                       ".     .     b1"])"));
    int commands = 0;
    for (const auto& event : json["events"])
        commands += event["event"] == "command";
    EXPECT_EQ(commands, 1) << "the second swipe reached the board";
    EXPECT_EQ(json["finished"], true);
}

}  // namespace
