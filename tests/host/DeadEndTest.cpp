// Dead ends caught while playing: on each shipped level that means its dead ends, the
// shortest way into one shows the lose view (the level still runs), whose Undo goes back one
// swipe and whose Try again plays the level again; a board that can still end never shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Explorer.h"
#include "model/Level.h"
#include "support/OneLevelGame.h"
#include "support/ShellGame.h"

namespace {

using testing_support::OneLevelGame;
using testing_support::ShellGame;

// Sorted because a directory is iterated in no specified order; the levels then run and report in
// the same order everywhere.
std::vector<std::string> shippedLevelFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(SKYSTACK_CONTENT_DIR) / "levels"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Test names may hold only letters, digits and underscores, so the name is cut at its first dot
// and the dashes are replaced: 15-thin-ice.json becomes Level15_thin_ice.
std::string readerOf(const std::string& file) {
    std::string name = file.substr(0, file.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return "Level" + name;
}

class DeadEndOf : public ::testing::TestWithParam<std::string> {};

// The rules model finds the way into the dead end and the real game then plays it, so the test
// also holds the two to the same rules. The start board and the dead board are kept to tell
// afterwards what each button brought back.
TEST_P(DeadEndOf, ShowsTheLoseViewWhoseButtonsUndoAndTryAgain) {
    const LevelDescription level = OneLevelGame::shippedLevel(GetParam());
    const model::Exploration explored = model::explore(model::Level(level));
    // Must stop the test when it fails, since the way is dereferenced right below.
    ASSERT_TRUE(explored.complete() && explored.wayIntoDeadEnd) << "the level has dead ends";
    const std::vector<Direction>& way = *explored.wayIntoDeadEnd;

    ShellGame game(level);
    game.tap("StartButton");
    const auto start = game.buildings();
    for (std::size_t i = 0; i < way.size(); ++i) {
        // Checked before each swipe, the last one included, so a lose view that comes a swipe too
        // early fails here with the number of the swipe.
        EXPECT_EQ(game.view(), "InGameView") << "before swipe " << i + 1 << " it can still end";
        game.perform(host::swipeAction(way[i]));
    }
    EXPECT_EQ(game.view(), "LoseView");
    EXPECT_EQ(game.state()["level"], 1) << "the level still runs: nothing finished";
    EXPECT_TRUE(game.shell.deadEnd().shown());
    const auto undo = game.button("UndoButton");
    ASSERT_FALSE(undo.is_null());
    EXPECT_EQ(undo["view"], "LoseView");
    EXPECT_FALSE(undo.contains("disabled"));

    const auto deadBoard = game.buildings();
    game.tap("UndoButton");
    EXPECT_EQ(game.view(), "InGameView");
    EXPECT_NE(game.buildings(), deadBoard);

    // Undo took back exactly one swipe, so repeating the last one of the way must end in the same
    // dead end; this also brings the lose view back for its second button.
    game.perform(host::swipeAction(way.back()));
    EXPECT_EQ(game.view(), "LoseView") << "the same swipe leads into it again";
    game.tap("TryAgainButton");
    EXPECT_EQ(game.view(), "InGameView") << "the level plays again at once";
    EXPECT_FALSE(game.shell.deadEnd().shown());
    EXPECT_EQ(game.buildings(), start);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, DeadEndOf,
                         ::testing::Values("15-thin-ice.json", "19-knife-edge.json",
                                           "24-house-of-cards.json", "29-last-light.json"),
                         [](const auto& test) { return readerOf(test.param); });

// Runs over every shipped level, those with dead ends among them: a recorded solution must pass
// close to a dead end without the lose view coming up.
TEST(DeadEnds, AreNeverShownOnTheWayOfARecordedSolution) {
    for (const std::string& file : shippedLevelFiles()) {
        SCOPED_TRACE(file);
        OneLevelGame game(OneLevelGame::shippedLevel(file));
        const auto swipes = parseSwipes(*game.level.solution);
        ASSERT_TRUE(swipes);
        for (const Direction swipe : *swipes) {
            game.driver.playSwipe(swipe);
            // The move has to finish before the checks, so that they judge the board the swipe led
            // to and not one still in motion.
            game.driver.runToRest();
            ASSERT_FALSE(game.watch.deadEnd().shown());
            ASSERT_NE(game.shownView(), "LoseView");
        }
        EXPECT_EQ(game.driver.levelsFinished(), 1);
    }
}

}  // namespace
