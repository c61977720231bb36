// The rules model against a table of named swipes, each one also played on the game's own
// board (with its tweens, on the virtual clock), so that every expectation here is the
// game's behaviour and not only the model's.

#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <vector>

#include "format/Direction.h"
#include "model/Level.h"
#include "model/Rules.h"
#include "presentation/Notifier.h"
#include "presentation/Score.h"
#include "support/BoardHarness.h"
#include "support/ModelLevel.h"

namespace {
using Rows = std::vector<std::string>;
using Texts = std::vector<std::string>;
using testing_support::BoardHarness;

// The highest value a score or a level can reach, 2147483647.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One swipe with all that can be seen of it. The defaults describe a swipe that raises no notice,
// leaves the game running and keeps the score at 0, so a case spells out only what differs.
struct SwipeCase {
    const char* name;
    // Rows from top to bottom, cells parted by spaces: "." is free, "#" an obstacle, and a letter
    // with a number a colour with its level.
    Rows before;
    Direction direction;
    // A stack's level is the sum of both levels, doubled when they are equal: 1 onto 1 gives 4, 4
    // onto 1 gives 5, and 5 onto 5 gives 20. In a run the building nearest the anchor lands first,
    // so three ones give 4 and then 5.
    Rows after;
    // In the order they are raised, which matters to the score: "+100" adds and "2x" doubles what
    // is there at that moment. From 100, adding first gives 400 and doubling first gives 300.
    Texts notices = {};
    bool ended = false;
    // A doubling shows only from a score above 0, and the limit only from one near kMax, so the
    // cases choose where to start.
    std::int32_t scoreBefore = 0;
    std::int32_t scoreAfter = 0;
};

// Listens to the game's notices and keeps their texts alone, since the model has no screen
// position to compare with.
struct NoticeLog : platform::Trackable {
    Texts texts;
    void hear(platform::Vec3, const std::string& message) { texts.push_back(message); }
};

class RulesTest : public ::testing::TestWithParam<SwipeCase> {};

// The model plays first and the game second, both from the same rows and score and both against
// the same expectation. A failure marked "the game" means the table is wrong about the game; one
// without the mark points at the model.
TEST_P(RulesTest, TheModelPlaysTheSwipeAsTheGameDoes) {
    const SwipeCase& c = GetParam();
    BoardHarness game(c.before);
    const model::Level level(game.level);
    model::Rules rules(level.shape());
    model::Board start = level.start();
    // The score is part of the model's board, so it has to be set before the swipe that adds to it
    // or doubles it.
    start.setScore(c.scoreBefore);

    std::vector<model::Notice> notices;
    const model::Board after = rules.swipe(start, c.direction, &notices);
    Texts texts;
    // Notices are compared as texts because that is the form in which the game hands them out.
    for (const model::Notice n : notices)
        texts.push_back(model::textOf(n));
    EXPECT_EQ(level.describe(after), c.after);
    EXPECT_EQ(texts, c.notices);
    EXPECT_EQ(after.score(), c.scoreAfter);
    EXPECT_EQ(after.ended(), c.ended);

    NoticeLog log;
    // Notified is shared by the whole program: the log has to listen before the move, and has to
    // be taken off again before it goes out of scope, or later cases would still raise notices
    // into it.
    Notifier::Notified.add(&log, &NoticeLog::hear);
    // On the game's side the score lives in an object of its own and is not set by the level.
    game.score->scoreValue = c.scoreBefore;
    game.move(c.direction);
    // The swipe plays out over time, and stacks, notices and score are complete only once it has
    // settled.
    game.settle();
    Notifier::Notified.remove(&log, &NoticeLog::hear);
    EXPECT_EQ(game.board(), c.after) << "the game";
    EXPECT_EQ(log.texts, c.notices) << "the game";
    EXPECT_EQ(game.score->scoreValue, c.scoreAfter) << "the game";
    // Only whether the end was raised is compared, as the model's flag cannot say how often.
    EXPECT_EQ(game.endRaises() > 0, c.ended) << "the game";
}

// Board notation: a free building with the floors it carries, bottom first ("r4+r1").
INSTANTIATE_TEST_SUITE_P(
    Cases, RulesTest,
    ::testing::Values(
        SwipeCase{"ARunStacksOntoItsAnchor",
                  {"r1 . r1 b1"},
                  Direction::Right,
                  {". . r4+r1 b1"},
                  {"+100"},
                  true,
                  0,
                  100},
        SwipeCase{"ATowerMovesWithItsFloors",
                  {". . r4+r1 b1"},
                  Direction::Left,
                  {"r4+r1 b1 . ."},
                  {},
                  true},
        SwipeCase{"OnlyTheTopmostLoneClimberShowsItsNotice",
                  {"r1 r1 r1 ."},
                  Direction::Right,
                  {". . . r5+r1+r1"},
                  {"+100"},
                  true,
                  0,
                  100},
        SwipeCase{
            "AnObstacleKeepsSameColoursApart", {"r1 # r1 ."}, Direction::Right, {"r1 # . r1"}},
        SwipeCase{"AnotherColourBetweenEndsTheRun", {"r1 b1 r1"}, Direction::Right, {"r1 b1 r1"}},
        SwipeCase{"OnlyTheBuildingNextToItsTwinStacks",
                  {"r1 r1 b1 r1"},
                  Direction::Right,
                  {". r4+r1 b1 r1"},
                  {"+100"},
                  false,
                  0,
                  100},
        SwipeCase{"AnObstacleInTheLastCellEndsTheRowEarlier",
                  {"r1 . . #"},
                  Direction::Right,
                  {". . r1 #"},
                  {},
                  true},
        SwipeCase{"UpSendsAColumnToTheFirstRow",
                  {".", ".", "r1", "b1", "r1"},
                  Direction::Up,
                  {"r1", "b1", "r1", ".", "."}},
        SwipeCase{"DownSendsAColumnToTheLastRow",
                  {"b1", "r1", ".", "r1"},
                  Direction::Down,
                  {".", ".", "b1", "r4+r1"},
                  {"+100"},
                  true,
                  0,
                  100},
        SwipeCase{"EachLineOnItsOwn",
                  {"r1 . .", ". b1 b1", "g1 # r1"},
                  Direction::Left,
                  {"r1 . .", "b4+b1 . .", "g1 # r1"},
                  {"+100"},
                  false,
                  0,
                  100},
        SwipeCase{"TheClimberKeepsItsLevel",
                  {"r4 r1 g1"},
                  Direction::Right,
                  {". r5+r4 g1"},
                  {"+100"},
                  true,
                  0,
                  100},
        SwipeCase{"EqualLevelsDoubleAndALoneDoubleAddsNoCopies",
                  {"r5 r5"},
                  Direction::Right,
                  {". r20+r5"},
                  {"+100"},
                  true,
                  0,
                  100},
        SwipeCase{"AClimbingTowerNoticesWhenItsTopFloorLands",
                  {"r1+b1+g1 r3 b1"},
                  Direction::Right,
                  {". r4+r1+b1+g1 b1"},
                  {"+100"},
                  true,
                  0,
                  100},
        SwipeCase{"ADoubleStackDropsCopiesAndDoublesTheScore",
                  {"r2+b1 r2"},
                  Direction::Right,
                  {". r8+r2+b1+r2+r2"},
                  {"2x"},
                  true,
                  50,
                  100},
        SwipeCase{"LaterClimbersStayBelowTheCopies",
                  {"r1 r2+b1 r2"},
                  Direction::Right,
                  {". . r9+r2+b1+r1+r2+r2"},
                  {"+100", "2x"},
                  true,
                  0,
                  200},
        SwipeCase{"TwoDoubleStacksOnOneTowerInTheOrderTheyCame",
                  {"r4+b1 r1+b1 r1"},
                  Direction::Right,
                  {". . r16+r1+b1+r4+b1+r1+r4+r4+r4+r4"},
                  {"2x", "2x"},
                  true,
                  25,
                  100},
        SwipeCase{"AnEarlyLandingAddsBeforeTheDouble",
                  {"r1+b1 r1", "g1+b1 g2"},
                  Direction::Right,
                  {". r4+r1+b1+r1", ". g3+g1+b1"},
                  {"+100", "2x"},
                  true,
                  100,
                  400},
        SwipeCase{"ALateLandingAddsAfterTheDouble",
                  {"r1+b1 r1 .", "g1+b1+b1+b1+b1+b1+b1+b1 g2 y1"},
                  Direction::Right,
                  {". . r4+r1+b1+r1", ". g3+g1+b1+b1+b1+b1+b1+b1+b1 y1"},
                  {"2x", "+100"},
                  true,
                  100,
                  300},
        SwipeCase{"AFullBoardWithoutAMergeEnds",
                  {"r1 b1", "g1 y1"},
                  Direction::Right,
                  {"r1 b1", "g1 y1"},
                  {},
                  true},
        SwipeCase{"TheScoreStopsAtTheLimit",
                  {"r1 r1 b1"},
                  Direction::Right,
                  {". r4+r1 b1"},
                  {"+100"},
                  true,
                  kMax - 50,
                  kMax},
        SwipeCase{"ADoubleStopsAtTheLimit",
                  {"r2+b1 r2"},
                  Direction::Right,
                  {". r8+r2+b1+r2+r2"},
                  {"2x"},
                  true,
                  kMax / 2 + 10,
                  kMax}),
    [](const auto& test) { return std::string(test.param.name); });

// A board swiped into again keeps nothing of what it held: full of other towers (on its
// obstacles too), with another score, it takes the swipe as a fresh board does, and the
// board it becomes is swiped on alike.
TEST_P(RulesTest, ABoardInUseTakesTheSwipeAsAFreshOne) {
    const SwipeCase& c = GetParam();
    const model::Level level = testing_support::modelLevelOf(c.before);
    model::Rules rules(level.shape());
    model::Board start = level.start();
    start.setScore(c.scoreBefore);
    std::vector<model::Notice> freshNotices;
    // The overload that returns a new board serves as the reference for the one that writes into a
    // given board.
    const model::Board fresh = rules.swipe(start, c.direction, &freshNotices);

    model::Board inUse(level.shape().cellCount());
    // Five floors of colour 1 and level 2, taller than many of the results, so floors that were
    // not cleared would stick out above a new tower.
    const std::vector<model::Floor> tall(5, model::Floor{1, 2});
    for (int cell = 0; cell < inUse.cellCount(); ++cell)
        inUse.setTower(cell, tall);
    inUse.setScore(12345);
    // Set to the opposite of the expected answer, so a swipe that forgets to write the flag cannot
    // pass by luck.
    inUse.setEnded(!c.ended);
    // An old notice is left in the list on purpose: the swipe has to replace the contents, not
    // append to them.
    std::vector<model::Notice> notices{model::Notice::Double};
    rules.swipe(start, c.direction, inUse, &notices);
    EXPECT_EQ(inUse, fresh);
    EXPECT_EQ(notices, freshNotices);

    // Swiping both boards on in all four directions brings out leftovers that change a later swipe
    // even though the boards compared equal.
    for (const Direction d : kDirections) {
        std::vector<model::Notice> fromInUse;
        std::vector<model::Notice> fromFresh;
        EXPECT_EQ(rules.swipe(inUse, d, &fromInUse), rules.swipe(fresh, d, &fromFresh))
            << letterOf(d);
        EXPECT_EQ(fromInUse, fromFresh) << letterOf(d);
    }
}

// A level may have up to 255 colours; the ending tells every one of them apart. Each row
// holds one building, so nothing stacks.
TEST(Rules, TheEndingTellsEveryColourApart) {
    struct Case {
        std::vector<model::Colour> colours;
        bool ended;
    };
    const Case cases[] = {
        {{1, 65, 129, 193}, true},  // one bit apart in every word of 64 colours
        {{1, 65, 129, 193, 129}, false},
        {{63, 64, 127, 128, 191, 192, 255}, true},
        {{255, 3, 255}, false},
        {{64, 64}, false},
        {{200}, true},
    };
    for (const Case& c : cases) {
        const int rows = static_cast<int>(c.colours.size());
        // One column with a row for each colour and no obstacle. With a single column a cell's
        // index equals its row, which setTower relies on below.
        model::Rules rules(model::BoardShape(1, rows, std::vector<bool>(c.colours.size(), true)));
        model::Board board(rows);
        for (int row = 0; row < rows; ++row) {
            const model::Floor floor{c.colours[static_cast<std::size_t>(row)], 1};
            board.setTower(row, std::span(&floor, 1));
        }
        // The swipe goes sideways, where nothing can move; up or down would stack neighbours such
        // as the two 64s. It is still needed, because the ending is worked out by a swipe: {200}
        // ends, while {64, 64} does not as the pair can yet merge.
        EXPECT_EQ(rules.swipe(board, Direction::Right).ended(), c.ended)
            << testing::PrintToString(c.colours);
    }
}

TEST(Rules, ABoardWithoutBuildingsNeverEnds) {
    const BoardHarness game({". . #"});
    const model::Level level(game.level);
    model::Rules rules(level.shape());
    // No two buildings share a colour here either, which would end any other board, so the empty
    // one needs its own rule.
    EXPECT_FALSE(rules.swipe(level.start(), Direction::Left).ended());
}

// Plays one swipe on the model and on the game's board, which must agree.
void expectTheGameAgrees(BoardHarness& game, const LevelDescription& described, Direction d,
                         const Rows& after) {
    // The level comes from the description and not from the harness, so a caller can change a
    // copy. It must then describe the same board as the live game, or the two sides start from
    // different positions.
    const model::Level level(described);
    model::Rules rules(level.shape());
    EXPECT_EQ(level.describe(rules.swipe(level.start(), d)), after);
    game.move(d);
    game.settle();
    EXPECT_EQ(game.board(), after) << "the game";
}

// A stack of equal levels whose climber carries floors drops copies of the climbing building, as
// many as its level, until this cap.
TEST(Rules, ADoubleStackDropsAtMostSixteenCopies) {
    BoardHarness game({"r20+b1 r20"});
    // Level 20 onto 20 gives 40, doubled to 80; the climber and the floor it carried lie above
    // that, and the copies follow on top.
    std::string tower = ". r80+r20+b1";
    for (int copy = 0; copy < 16; ++copy)
        tower += "+r20";  // the stacking building's level, twenty, would drop twenty
    expectTheGameAgrees(game, game.level, Direction::Right, {tower});
}

// Levels beyond what a level file may give (at most 999) come from long play on a big board;
// a tower's level stops at the 32-bit limit instead of wrapping round.
TEST(Rules, LevelsStopAtTheLimit) {
    BoardHarness game({"r1 r1"});
    // The live building is changed directly because the board has already been built; the same
    // cell of the description follows below, so that both sides start alike.
    game.buildingAt({0, 1})->level = kMax;
    LevelDescription described = game.level;
    described.rows[0][1].floors[0].level = kMax;
    // One more than the limit would not fit into 32 bits, so the anchor stays at 2147483647 and
    // the climber still lands on it.
    expectTheGameAgrees(game, described, Direction::Right, {". r2147483647+r1"});
}

}  // namespace
