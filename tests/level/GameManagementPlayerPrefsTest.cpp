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

TEST_F(GameManagementPlayerPrefsTest, TheWholeIntegerRangeRoundTrips) {
    for (const std::int32_t value : {std::numeric_limits<std::int32_t>::min(), -1, 0,
                                     std::numeric_limits<std::int32_t>::max()}) {
        GameManagementPlayerPrefs::SetPlayerLevel(value);
        GameManagementPlayerPrefs::SetPlayerTotalScore(value);
        EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), value);
        EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), value);
    }
}

TEST_F(GameManagementPlayerPrefsTest, EveryReadGoesToTheStoreAnew) {
    GameManagementPlayerPrefs::SetPlayerLevel(2);
    GameManagementPlayerPrefs::SetPlayerTotalScore(200);
    ASSERT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 2);
    ASSERT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 200);

    store->set("Brevant_CurrentLevel", 9);
    store->set("Brevant_TotalScore", 900);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 9);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 900);

    store->remove("Brevant_CurrentLevel");
    store->remove("Brevant_TotalScore");
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 0);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 0);

    // A store installed later (the host's) is the one read from then on.
    auto other = std::make_shared<platform::MemoryStore>();
    other->set("Brevant_CurrentLevel", 5);
    platform::setCurrentStore(other);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 5);
}

TEST_F(GameManagementPlayerPrefsTest, ProgressSurvivesARestart) {
    const testing_support::TempFolder folder;
    const auto path = folder / "progress.json";

    platform::setCurrentStore(std::make_shared<platform::FileStore>(path));
    GameManagementPlayerPrefs::SetPlayerLevel(4);
    GameManagementPlayerPrefs::SetPlayerTotalScore(700);
    platform::setCurrentStore(nullptr);  // the game ends: the only store of that file goes

    platform::setCurrentStore(std::make_shared<platform::FileStore>(path));
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 4);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 700);
}

}  // namespace
