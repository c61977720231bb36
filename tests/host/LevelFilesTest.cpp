/*
 * Checks how a level description becomes a level the game can play, and how the file behind the
 * level in play is found and read. The first tests compile a tiny description against the content
 * library of a session. The fixture's tests boot a game first, because the cache is told only the
 * content folder and goes by the level being played. Captured logs show how often it warns, not
 * just what it returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/Grid.h"
#include "format/LevelFile.h"
#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "host/LevelFiles.h"
#include "platform/Log.h"
#include "support/ShippedGame.h"
#include "support/TempFolder.h"

namespace {

// A single row with two buildings and a gap. The caller gives the ending objects as JSON text,
// brackets included.
LevelDescription level(const std::string& endingObjects) {
    return parseLevelText(R"({"name": "Tiny", "palette": {"r": "#D2402F"}, "grid": ["r1 . r1"],)"
                          R"( "endingObjects": )" +
                              endingObjects + "}",
                          "tiny.json");
}

TEST(SingleLevelConfig, PlaysTheFilesBoardInTheShippedStackingLevel) {
    host::GameSession session(testing_support::shippedContent());
    const auto config =
        host::singleLevelConfig(session.library(), level(R"(["tree"])"), "tiny.json");
    EXPECT_EQ(config->assetName(), "tiny.json") << "the level manager's messages name the file";
    ASSERT_TRUE(config->gridPrefab);
    EXPECT_EQ(config->gridPrefab.get()->name(), "Tiny");
    EXPECT_EQ(config->SceneName(), "Environment");
    EXPECT_TRUE(config->yourLevelPrefab) << "the shipped level template";
}

TEST(SingleLevelConfig, RefusesADecorationTheContentLacks) {
    host::GameSession session(testing_support::shippedContent());
    try {
        host::singleLevelConfig(session.library(), level(R"(["no-such-thing"])"), "tiny.json");
        // Reached only if nothing was thrown; the error must also name the missing decoration, so
        // that the level's author can find it.
        FAIL() << "compiled a level with a missing decoration";
    } catch (const LevelFileError& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-thing"), std::string::npos) << e.what();
    }
}

// The level file behind the level being played, read for its name and palette letters.
class LevelFileCacheTest : public ::testing::Test {
protected:
    // Declared before the driver, which is built on it and so has to be destroyed first.
    host::GameSession session{testing_support::shippedContent()};
    host::GameDriver game{session};
};

TEST_F(LevelFileCacheTest, ReadsTheFileBehindAShippedLevel) {
    game.bootToFirstLevel();
    host::LevelFileCache cache(SKYSTACK_CONTENT_DIR);
    const LevelDescription* file = cache.current();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name, "First steps");
}

TEST_F(LevelFileCacheTest, AFileItCannotReadIsNoneAndSaidOnce) {
    game.bootToFirstLevel();
    const testing_support::TempFolder elsewhere;  // no level files in it
    host::LevelFileCache cache(elsewhere.path());
    const platform::LogCapture log;
    EXPECT_EQ(cache.current(), nullptr);
    EXPECT_EQ(cache.current(), nullptr);
    // Two failed calls but one warning: the cache does not repeat itself for the same level.
    ASSERT_EQ(log.messages(platform::LogLevel::Warning).size(), 1U);
    EXPECT_NE(log.messages(platform::LogLevel::Warning)[0].find("01-first-steps.json"),
              std::string::npos);
}

TEST_F(LevelFileCacheTest, ABoardCompiledFromADescriptionHasNoFile) {
    // The config bears the name "tiny.json", yet the cache must not take that for a level file to
    // open.
    game.bootToFirstLevel(host::singleLevelConfig(session.library(), level("[]"), "tiny.json"));
    host::LevelFileCache cache(SKYSTACK_CONTENT_DIR);
    const platform::LogCapture log;
    EXPECT_EQ(cache.current(), nullptr);
    EXPECT_TRUE(log.entries().empty()) << "no file is looked for";
}

}  // namespace
