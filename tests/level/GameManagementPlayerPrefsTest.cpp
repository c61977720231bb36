/*
 * Exercises the two saved progress numbers, level and total score, through static accessors that
 * read and write whichever store is currently installed. The fixture installs an empty in-memory
 * store before a test, and the tests look at the same values both through the accessors and
 * directly in the store, so a wrong key and a wrong conversion show up separately. The accessors
 * hold no copy of their own: changing, emptying or swapping the store must change the next read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "level/GameManagementPlayerPrefs.h"
#include "platform/Store.h"
#include "support/TempFolder.h"

namespace {

using Brevant::GameManager::Utils::GameManagementPlayerPrefs;

class GameManagementPlayerPrefsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so `store` starts empty here and
    // nothing written by one test is seen by the next.
    void SetUp() override { platform::setCurrentStore(store); }
    void TearDown() override { platform::setCurrentStore(nullptr); }

    std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
};

TEST_F(GameManagementPlayerPrefsTest, AFreshInstallationIsOnLevelZeroWithNoScore) {
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 0);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 0);
}

TEST_F(GameManagementPlayerPrefsTest, WritesGoToTheStoreUnderTheirKeysAndReadBackAtOnce) {
    GameManagementPlayerPrefs::SetPlayerLevel(3);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 3);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 0)
        << "the level leaked into the score";

    GameManagementPlayerPrefs::SetPlayerTotalScore(1250);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 1250);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 3);

    EXPECT_EQ(store->find("Brevant_CurrentLevel"), 3);
    EXPECT_EQ(store->find("Brevant_TotalScore"), 1250);
}

TEST_F(GameManagementPlayerPrefsTest, TheWholeIntegerRangeRoundTripsAndANegativeLevelReadsAsZero) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t stored;
        std::int32_t level;  // as read
    };
    // The clamp to zero belongs to reading the level, not to writing it: after storing -5 the
    // level reads 0, while the score reads -5 and the store itself still holds -5 under the level
    // key.
    for (const Case c : {Case{lowest, 0}, Case{-5, 0}, Case{-1, 0}, Case{0, 0}, Case{3, 3},
                         Case{highest, highest}}) {
        GameManagementPlayerPrefs::SetPlayerLevel(c.stored);
        GameManagementPlayerPrefs::SetPlayerTotalScore(c.stored);
        EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), c.level) << c.stored;
        EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), c.stored);
        EXPECT_EQ(store->find("Brevant_CurrentLevel"), c.stored) << "the store keeps what it got";
    }
}

TEST_F(GameManagementPlayerPrefsTest, EveryReadGoesToTheStoreAnew) {
    GameManagementPlayerPrefs::SetPlayerLevel(2);
    GameManagementPlayerPrefs::SetPlayerTotalScore(200);
    ASSERT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 2);
    ASSERT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 200);

    // These writes go past the accessors; an accessor that remembered its last value would still
    // answer 2 and 200.
    store->set("Brevant_CurrentLevel", 9);
    store->set("Brevant_TotalScore", 900);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 9);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 900);

    // A missing key reads as 0, the same answer as on a fresh installation.
    store->remove("Brevant_CurrentLevel");
    store->remove("Brevant_TotalScore");
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 0);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 0);

    // A store installed later (the host's) is the one read from then on.
    auto other = std::make_shared<platform::MemoryStore>();
    // The level key was just removed from the first store, so a 5 can come only from this one.
    other->set("Brevant_CurrentLevel", 5);
    platform::setCurrentStore(other);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 5);
}

TEST_F(GameManagementPlayerPrefsTest, ProgressSurvivesARestart) {
    const testing_support::TempFolder folder;
    const auto path = folder / "progress.json";

    platform::setCurrentStore(
        std::make_shared<platform::FileStore>(path, GameManagementPlayerPrefs::Keys()));
    GameManagementPlayerPrefs::SetPlayerLevel(4);
    GameManagementPlayerPrefs::SetPlayerTotalScore(700);
    platform::setCurrentStore(nullptr);  // the game ends: the only store of that file goes

    // A second store object on the same path shares no memory with the first, so 4 and 700 have to
    // come from the file.
    platform::setCurrentStore(
        std::make_shared<platform::FileStore>(path, GameManagementPlayerPrefs::Keys()));
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 4);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 700);
}

}  // namespace
