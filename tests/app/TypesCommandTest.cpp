/*
 * Runs the types command and splits its text at the "Asset types" heading, so a component cannot
 * pass by being listed among the assets, nor an asset among the components.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;

TEST(TypesCommand, ListsComponentAndAssetTypesWithTheirFields) {
    const auto result = testing_support::runSkystack("types");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto assets = result.out.find("Asset types");
    ASSERT_NE(assets, std::string::npos);
    const std::string components = result.out.substr(0, assets);
    // The indentation and line end are matched too, so a longer name that contains this one does
    // not count.
    EXPECT_THAT(components, HasSubstr("  Building\n"));
    EXPECT_THAT(components, HasSubstr("      stackedBuilding\n"));
    EXPECT_THAT(result.out.substr(assets),
                HasSubstr("  TowerStackingLevelConfig\n      yourLevelPrefab\n"));
}

}  // namespace
