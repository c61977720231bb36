// How well a level went: stars against par, and the best kept per level file.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/Store.h"
#include "stacking/BestSwipes.h"
#include "stacking/LevelResult.h"

namespace {

struct StarsCase {
    int swipes;
    int par;
    int stars;
};

TEST(LevelResult, StarsAreThreeAtParTwoWithinTwoMoreAndOneBeyond) {
    // Seven swipes at par 5 are the last to earn two stars, eight earn one. At a par of INT_MAX,
    // par + 2 does not fit an int, so the last two cases need a rule that works without that sum.
    for (const StarsCase& c :
         {StarsCase{3, 5, 3}, StarsCase{5, 5, 3}, StarsCase{6, 5, 2}, StarsCase{7, 5, 2},
          StarsCase{8, 5, 1}, StarsCase{100, 5, 1}, StarsCase{1, 1, 3}, StarsCase{3, 1, 2},
          StarsCase{4, 1, 1}, StarsCase{INT_MAX, INT_MAX, 3}, StarsCase{INT_MAX, INT_MAX - 1, 2}})
        EXPECT_EQ(starsFor(c.swipes, c.par), c.stars) << c.swipes << " swipes, par " << c.par;
}

class BestSwipesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current store is shared by the whole process. The shared_ptr keeps the earlier one
        // alive until TearDown puts it back.
        previous_ = platform::sharedCurrentStore();
        platform::setCurrentStore(store_);
    }
    void TearDown() override { platform::setCurrentStore(previous_); }

    // GoogleTest builds a new fixture for every test, so each starts with an empty store.
    std::shared_ptr<platform::MemoryStore> store_ = std::make_shared<platform::MemoryStore>();

private:
    std::shared_ptr<platform::IntStore> previous_;
};

TEST_F(BestSwipesTest, KeepsTheFewestSwipesPerLevelFileAndNeverAWorseResult) {
    EXPECT_EQ(BestSwipes::KeyOf("08-double-up"), "Skystack_Best_08-double-up");
    EXPECT_EQ(BestSwipes::Of("08-double-up"), std::nullopt);
    EXPECT_TRUE(BestSwipes::Record("08-double-up", 9));
    EXPECT_FALSE(BestSwipes::Record("08-double-up", 12));
    EXPECT_FALSE(BestSwipes::Record("08-double-up", 9)) << "a tie beats nothing";
    EXPECT_EQ(BestSwipes::Of("08-double-up"), 9);
    EXPECT_TRUE(BestSwipes::Record("08-double-up", 7));
    EXPECT_EQ(store_->find("Skystack_Best_08-double-up"), 7);
    EXPECT_EQ(BestSwipes::Of("01-first-steps"), std::nullopt) << "each level its own";
}

TEST_F(BestSwipesTest, AStoredValueThatIsNoNumberOfSwipesCountsAsNone) {
    store_->set("Skystack_Best_08-double-up", 0);
    EXPECT_EQ(BestSwipes::Of("08-double-up"), std::nullopt);
    // A stored -4 is less than 30 and would win as the fewest swipes; it counts as none, so 30 is
    // recorded as the first result.
    store_->set("Skystack_Best_08-double-up", -4);
    EXPECT_TRUE(BestSwipes::Record("08-double-up", 30));
    EXPECT_EQ(BestSwipes::Of("08-double-up"), 30);
}

}  // namespace
