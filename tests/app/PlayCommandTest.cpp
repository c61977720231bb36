#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/RunProcess.h"

namespace {

TEST(PlayCommand, AsksForATerminalWhenThereIsNone) {
    const testing_support::TempFolder folder;
    const auto result = testing_support::runSkystack(
        "play --store '" + (folder.path() / "p.json").string() + "' </dev/null");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, ::testing::HasSubstr("needs a terminal"));
}

}  // namespace
