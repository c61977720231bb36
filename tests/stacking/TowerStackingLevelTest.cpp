// The stacking level on the game's own content: boot scene, Environment scene, views.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/BoardNotation.h"
#include "format/LevelFile.h"
#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "host/LevelFiles.h"
#include "level/GameManagementPlayerPrefs.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "stacking/TowerStackingLevel.h"
#include "support/ShippedGame.h"
#include "turn/MoveBuildingsCommand.h"
#include "turn/SwipeGesture.h"

namespace {

using Brevant::GameManager::GameManager;
using Brevant::GameManager::Level::LevelData;
using Brevant::GameManager::Level::LevelManager;
using Brevant::GameManager::Utils::GameManagementPlayerPrefs;

constexpr float kFrame = 1.0f / 60.0f;

class Finishes : public platform::Trackable {
public:
    int count = 0;
    LevelData last;
    void onFinish(const LevelData& data) {
        ++count;
        last = data;
    }
};

// The game on its shipped content with an in-memory store, as the tools boot it.
class TowerStackingLevelTest : public ::testing::Test {
protected:
    void SetUp() override { LevelManager::OnLevelFinish.add(&finishes, &Finishes::onFinish); }

    // A level whose board is written in the level notation, one string per row.
    std::shared_ptr<LevelConfigs::TowerStackingLevelConfig> levelOf(
        const std::vector<std::string>& rows) {
        std::string grid;
        for (const auto& row : rows)
            grid += (grid.empty() ? "\"" : ", \"") + row + "\"";
        descriptions_.push_back(parseLevelText(
            R"({"palette": {"r": "#E53935", "b": "#1E88E5"}, "endingObjects": [], "grid": [)" +
                grid + "]}",
            "test.json"));
        return host::singleLevelConfig(session.library(), descriptions_.back(), "test.json");
    }

    // Boots the game with one level whose board is written in the level notation.
    void boot(const std::string& row, platform::Vec3 levelHolderAt = {}) {
        host::GameDriver game(session);
        game.boot(levelOf({row}));
        LevelManager::Instance()->object().transform().setPosition(levelHolderAt);
        world.runUntil(
            [] { return LevelManager::Instance() && LevelManager::Instance()->LevelIsReady(); });
        GameManager::StartLevel();
        level_ = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
        ASSERT_NE(level_, nullptr);
    }
    void settle() {
        world.runUntil([this] { return !world.tweens().anyPlaying(); }, kFrame, 6000);
    }

    host::GameSession session{testing_support::shippedContent()};
    platform::World& world = session.world();
    Finishes finishes;
    TowerStackingLevel* level_ = nullptr;
    std::vector<LevelDescription> descriptions_;
};

TEST_F(TowerStackingLevelTest, ABoardPlayedToItsEndFinishesTheLevelOnceAsAWinWithNoScore) {
    boot("r1 . r1 b1");
    platform::LogCapture log;
    MoveBuildingsCommand(Direction::Right, level_->board()).Execute();
    settle();
    EXPECT_EQ(log.count(platform::LogLevel::Info, "Level Finished"), 1U)
        << "the board raises its end once per plain move; the level hears only the first";
    ASSERT_EQ(finishes.count, 1);
    EXPECT_TRUE(finishes.last.WinStatus);
    EXPECT_EQ(finishes.last.Score, 0);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 1);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 0);
    EXPECT_FALSE(level_->board()->getComponent<Components::SwipeGesture>()->OnSwipe.hasListeners())
        << "the board no longer hears swipes";
}

TEST_F(TowerStackingLevelTest, AForcedFinishBeforeTheBoardEndsLeavesTheLaterEndUnheard) {
    boot("r1 . r1 b1");
    GameManager::ForceLose();
    ASSERT_EQ(finishes.count, 1);
    EXPECT_FALSE(finishes.last.WinStatus);
    platform::LogCapture log;
    level_->board()->MakeItEnd();  // the board ends after all
    settle();
    EXPECT_EQ(finishes.count, 1);
    EXPECT_FALSE(log.contains(platform::LogLevel::Info, "Level Finished"));
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 0);
}

TEST_F(TowerStackingLevelTest, BoardAndGroundStandAtTheEnvironmentsPlacementsAsChildrenOfTheLevel) {
    boot("r1 . b1", {40, 3, -7});
    const Grid* board = level_->board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->object().parent(), &level_->object());
    const platform::SceneObject* ground = nullptr;
    for (const auto& child : level_->object().children()) {
        if (child->getComponent<Ground>()) ground = child.get();
    }
    ASSERT_NE(ground, nullptr);
    // stacking/Environment places the grid at the origin and the ground 0.2 below it.
    const auto expectAt = [](platform::Vec3 actual, platform::Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4);
        EXPECT_NEAR(actual.y, expected.y, 1e-4);
        EXPECT_NEAR(actual.z, expected.z, 1e-4);
    };
    expectAt(board->transform().position(), {0, 0, 0});
    expectAt(ground->transform().position(), {0, -0.2f, 0});
}

// The win view's button builds the next level and starts it in one go, in the frame in
// which the finished level is let go; the old board still stands there until the frame
// ends. The new board's probes must find its own cells, not the old ones in the same place
// (the old obstacle in the middle of the first board lies under the second board's b1).
TEST_F(TowerStackingLevelTest, TheNextBoardStartedAtOnceFindsItsOwnCells) {
    world.loadScene("Boot");
    const std::vector<std::string> first{"r1 . r1 b1", ". # . .", ". . . ."};
    const std::vector<std::string> second{"b1 r1"};
    LevelManager::Instance()->levelsConfigs =
        Brevant::GameManager::Level::LevelConfigList{levelOf(first), levelOf(second)};
    LevelManager::Instance()->minimumLevelToLoadAfterFirstFinish = 0;  // in list order
    world.runUntil([] { return LevelManager::Instance()->LevelIsReady(); });
    GameManager::StartLevel();
    level_ = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    MoveBuildingsCommand(Direction::Right, level_->board()).Execute();
    settle();
    ASSERT_EQ(finishes.count, 1);

    GameManager::StartLevel();
    level_ = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    ASSERT_NE(level_, nullptr);
    EXPECT_EQ(describeBoard(*level_->board(), descriptions_.back(), false), second);
}

}  // namespace
