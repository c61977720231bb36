// Undo in the real game, played as `skystack sim` plays it: after "X undo" the board is
// exactly the one after X without its last swipe (every building, floor, level and floor
// height, where each floor's object stands, and the score with its label), however the
// last swipe moved; an undo waits for a move that plays; it is refused where it has nothing
// to take back.
//
// One game at a time: the level framework keeps one level manager per process.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/Quillmark.h"
#include "host/GameActions.h"
#include "host/Input.h"
#include "host/Rest.h"
#include "support/ModelLevel.h"
#include "support/OneLevelGame.h"

namespace {

using testing_support::levelOfRows;
using testing_support::OneLevelGame;

struct UndoCase {
    const char* name;
    LevelDescription level;
    std::string before;  // played first
    std::string undone;  // then these, which the undos take back
    int undos;
};

void PrintTo(const UndoCase& c, std::ostream* out) {
    *out << c.name;
}

nlohmann::ordered_json boardAfter(const LevelDescription& level, const std::string& steps) {
    OneLevelGame game(level);
    game.play(steps);
    return game.board();
}

class UndoRoundTrip : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoRoundTrip, GivesTheBoardWithoutTheLastSwipes) {
    const UndoCase& c = GetParam();
    const nlohmann::ordered_json expected = boardAfter(c.level, c.before);

    OneLevelGame with(c.level);
    with.play(c.before + " " + c.undone);
    EXPECT_NE(with.board(), expected) << "the swipes undone changed the board";
    for (int i = 0; i < c.undos; ++i)
        with.play("undo");
    EXPECT_EQ(with.board(), expected);
    EXPECT_EQ(with.shownView(), "InGameView");
}

INSTANTIATE_TEST_SUITE_P(
    Boards, UndoRoundTrip,
    ::testing::Values(
        UndoCase{"TheFirstSwipe", OneLevelGame::shippedLevel("15-thin-ice.json"), "", "U", 1},
        UndoCase{"AStackAndItsPoints", OneLevelGame::shippedLevel("15-thin-ice.json"), "U", "R", 1},
        UndoCase{"CarriedFloors", OneLevelGame::shippedLevel("07-carried-along.json"), "L", "U", 1},
        // The copies dropped from the sky go again, and the "2x" with them.
        UndoCase{"ADoubleStack", levelOfRows({"r2+b1 . r2 .", "g1 # g1 ."}), "", "R", 1},
        UndoCase{"BackToTheStart", OneLevelGame::shippedLevel("11-tall-order.json"), "", "L U R D",
                 4},
        UndoCase{"ThenOnAgain", OneLevelGame::shippedLevel("11-tall-order.json"), "L U undo R", "D",
                 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Undo, ASecondSwipeAfterAnUndoPlaysOnFromTheBoardRestored) {
    const LevelDescription level = OneLevelGame::shippedLevel("11-tall-order.json");
    const nlohmann::ordered_json straight = boardAfter(level, "L U R D R");
    OneLevelGame detour(level);
    detour.play("L D undo U R L undo D R");
    EXPECT_EQ(detour.board(), straight);
    EXPECT_EQ(detour.driver.levelsFinished(), 1) << "the recorded solution still wins";
}

TEST(Undo, WaitsForAMoveThatPlaysAsASwipeDoes) {
    OneLevelGame playing(OneLevelGame::shippedLevel("15-thin-ice.json"));
    const nlohmann::ordered_json start = playing.board();
    playing.play("U");
    const nlohmann::ordered_json afterUp = playing.board();
    host::queueSwipe(playing.world, Direction::Right);
    playing.driver.runFrame();
    ASSERT_FALSE(host::readyForSwipe()) << "the move plays";
    EXPECT_TRUE(host::undoLastSwipe());
    playing.driver.runToRest();
    EXPECT_EQ(playing.board(), afterUp);
    playing.play("undo");
    EXPECT_EQ(playing.board(), start);
}

TEST(Undo, SwipesThatWaitedTogetherAreTakenBackTogether) {
    // Two swipes made while one move plays run in one go when it has played (the queue's
    // rule), before either has moved anything: the board never stood between them.
    const LevelDescription level = OneLevelGame::shippedLevel("11-tall-order.json");
    const nlohmann::ordered_json slow = boardAfter(level, "L U R");
    OneLevelGame quick(level);
    quick.play("L U");
    host::queueSwipe(quick.world, Direction::Right);
    quick.driver.runFrame();
    quick.driver.runFrame();
    ASSERT_FALSE(host::readyForSwipe()) << "the move right plays";
    host::queueSwipe(quick.world, Direction::Up);
    quick.driver.runFrame();
    quick.driver.runFrame();
    host::queueSwipe(quick.world, Direction::Left);
    quick.driver.runToRest();
    ASSERT_EQ(quick.driver.levelsFinished(), 0);
    EXPECT_NE(quick.board(), slow);
    quick.play("undo");
    EXPECT_EQ(quick.board(), slow) << "up and left, which waited together, went together";
}

TEST(Undo, IsRefusedWithNothingToTakeBackAndOnceTheEndingHasBegun) {
    OneLevelGame game(OneLevelGame::shippedLevel("01-first-steps.json"));
    EXPECT_FALSE(host::undoLastSwipe()) << "no swipe yet";
    const std::string solution = *game.level.solution;
    game.play(solution);
    EXPECT_EQ(game.driver.levelsFinished(), 1);
    EXPECT_FALSE(host::undoLastSwipe()) << "the level is won";
}

class AnalyticsCalls : public platform::Trackable {
public:
    AnalyticsCalls() {
        Brevant::Analytics::Scripts::Quillmark::OnCall.add(this, &AnalyticsCalls::onCall);
    }
    ~AnalyticsCalls() override {
        Brevant::Analytics::Scripts::Quillmark::OnCall.remove(this, &AnalyticsCalls::onCall);
    }
    void onCall(const Brevant::Analytics::Scripts::QuillmarkCall& call) {
        calls.push_back(nlohmann::json::parse(call.toJson()));
    }
    std::vector<nlohmann::json> calls;
};

TEST(Undo, ReportsEachUndoToTheAnalytics) {
    AnalyticsCalls analytics;
    OneLevelGame game(OneLevelGame::shippedLevel("15-thin-ice.json"));
    game.play("U R undo undo undo");
    std::vector<std::string> undos;
    for (const auto& call : analytics.calls) {
        if (call["call"] == "customEvent") undos.push_back(call["name"]);
    }
    EXPECT_EQ(undos, (std::vector<std::string>{"guiClick:undo:0", "guiClick:undo:0"}))
        << "one for each swipe taken back; the third undo had nothing to take back";
}

}  // namespace
