#include <gtest/gtest.h>

#include <string>

#include "board/Grid.h"
#include "board/LevelFile.h"
#include "host/GameSession.h"
#include "host/LevelFiles.h"

namespace {

host::SessionOptions shippedContent() {
    host::SessionOptions options;
    options.content = SKYSTACK_CONTENT_DIR;
    return options;
}

LevelDescription level(const std::string& endingObjects) {
    return parseLevelText(R"({"name": "Tiny", "palette": {"r": "#D2402F"}, "grid": ["r1 . r1"],)"
                          R"( "endingObjects": )" +
                              endingObjects + "}",
                          "tiny.json");
}

TEST(SingleLevelConfig, PlaysTheFilesBoardInTheShippedStackingLevel) {
    host::GameSession session(shippedContent());
    const auto config =
        host::singleLevelConfig(session.library(), level(R"(["tree"])"), "tiny.json");
    EXPECT_EQ(config->assetName(), "tiny.json") << "the level manager's messages name the file";
    ASSERT_TRUE(config->gridPrefab);
    EXPECT_EQ(config->gridPrefab.get()->name(), "Tiny");
    EXPECT_EQ(config->SceneName(), "Environment");
    EXPECT_TRUE(config->yourLevelPrefab) << "the shipped level template";
}

TEST(SingleLevelConfig, RefusesADecorationTheContentLacks) {
    host::GameSession session(shippedContent());
    try {
        host::singleLevelConfig(session.library(), level(R"(["no-such-thing"])"), "tiny.json");
        FAIL() << "compiled a level with a missing decoration";
    } catch (const LevelFileError& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-thing"), std::string::npos) << e.what();
    }
}

}  // namespace
