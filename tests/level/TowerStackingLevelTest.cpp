// The stacking level on the game's own content: boot scene, Environment scene, views.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/LevelFile.h"
#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "host/LevelFiles.h"
#include "level/GameManagementPlayerPrefs.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/TowerStackingLevel.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "turn/MoveBuildingsCommand.h"
#include "turn/SwipeGesture.h"

namespace {

using Brevant::GameManager::GameManager;
using Brevant::GameManager::Level::LevelData;
using Brevant::GameManager::Level::LevelManager;
using Brevant::GameManager::Utils::GameManagementPlayerPrefs;
using Dir = MoveBuildingsCommand::MoveDirection;

constexpr float kFrame = 1.0f / 60.0f;

// Keeps the number of finishes and the last result, so a test can tell one finish from two.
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

    // Boots the game with one level whose board is written in the level notation.
    void boot(const std::string& row, platform::Vec3 levelHolderAt = {}) {
        // The row goes into the JSON text unescaped, so it must not contain quotes. The level has
        // this one row, and its letters refer to the palette: r and b.
        const LevelDescription level = parseLevelText(
            R"({"palette": {"r": "#E53935", "b": "#1E88E5"}, "endingObjects": [], "grid": [")" +
                row + "\"]}",
            "test.json");
        host::GameDriver game(session);
        game.boot(host::singleLevelConfig(session.library(), level, "test.json"));
        // Moved before the level is ready, so a level built under the holder has to cope with the
        // offset.
        LevelManager::Instance()->object().transform().setPosition(levelHolderAt);
        world.runUntil(
            [] { return LevelManager::Instance() && LevelManager::Instance()->LevelIsReady(); });
        GameManager::StartLevel();
        // The cast gives null for any other kind of level, which the next line turns into a
        // failure.
        level_ = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
        ASSERT_NE(level_, nullptr);
    }
    void settle() {
        // Waits until no tween plays, for at most 6000 frames or 100 seconds of world time.
        world.runUntil([this] { return !world.tweens().anyPlaying(); }, kFrame, 6000);
    }

    static host::SessionOptions shippedContent() {
        host::SessionOptions options;
        options.content = SKYSTACK_CONTENT_DIR;
        return options;
    }

    host::GameSession session{shippedContent()};
    // Bound to the session's world, so the session has to be declared above it.
    platform::World& world = session.world();
    Finishes finishes;
    TowerStackingLevel* level_ = nullptr;
};

TEST_F(TowerStackingLevelTest, ABoardPlayedToItsEndFinishesTheLevelOnceAsAWinWithNoScore) {
    boot("r1 . r1 b1");
    // Capturing starts after the boot, so the count covers the move and what follows from it.
    platform::LogCapture log;
    MoveBuildingsCommand(Dir::RIGHT, level_->board()).Execute();
    settle();
    EXPECT_EQ(log.count(platform::LogLevel::Info, "Level Finished"), 1U)
        << "the board raises its end once per plain move; the level hears only the first";
    ASSERT_EQ(finishes.count, 1);
    EXPECT_TRUE(finishes.last.WinStatus);
    // A win without points: the level number rises from 0 to 1 while the total stays at 0.
    EXPECT_EQ(finishes.last.Score, 0);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 1);
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerTotalScore(), 0);
    EXPECT_FALSE(level_->board()->swipe->OnSwipe.hasListeners())
        << "the board no longer hears swipes";
}

TEST_F(TowerStackingLevelTest, AForcedFinishBeforeTheBoardEndsLeavesTheLaterEndUnheard) {
    boot("r1 . r1 b1");
    // Finishes the level through the game's entry point while the board is still in play.
    GameManager::ForceLose();
    ASSERT_EQ(finishes.count, 1);
    EXPECT_FALSE(finishes.last.WinStatus);
    platform::LogCapture log;
    level_->board()->MakeItEnd();  // the board ends after all
    settle();
    EXPECT_EQ(finishes.count, 1);
    EXPECT_FALSE(log.contains(platform::LogLevel::Info, "Level Finished"));
    // A later end that was heard would count as a win and store 1 here.
    EXPECT_EQ(GameManagementPlayerPrefs::PlayerLevel(), 0);
}

TEST_F(TowerStackingLevelTest, BoardAndGroundStandAtTheEnvironmentsPlacementsAsChildrenOfTheLevel) {
    // The holder stands far from the origin, so an offset passed on to the children would show:
    // the board would read (40, 3, -7) and the ground (40, 2.8, -7).
    boot("r1 . b1", {40, 3, -7});
    const Grid* board = level_->board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->object().parent(), &level_->object());
    const platform::SceneObject* ground = nullptr;
    // The ground is not reached through the level's own interface here, so it is found among the
    // children by its component.
    for (const auto& child : level_->object().children()) {
        if (child->getComponent<Ground>()) ground = child.get();
    }
    ASSERT_NE(ground, nullptr);
    // stacking/Environment places the grid at the origin and the ground 0.2 below it.
    const auto expectAt = [](platform::Vec3 actual, platform::Vec3 expected) {
        // The tolerance absorbs the rounding left by moving through the parents' transforms.
        EXPECT_NEAR(actual.x, expected.x, 1e-4);
        EXPECT_NEAR(actual.y, expected.y, 1e-4);
        EXPECT_NEAR(actual.z, expected.z, 1e-4);
    };
    expectAt(board->transform().position(), {0, 0, 0});
    expectAt(ground->transform().position(), {0, -0.2f, 0});
}

}  // namespace
