/*
 * Plays swipes on small boards and checks when buildings arrive, where and when notices appear,
 * and how the board reads at the end. A BoardHarness is built from row strings, a MotionLog
 * subscribes to its events, start notes the time and makes the move, and settle runs the world
 * until the checks can be made. The log must be created after the harness, whose buildings it
 * subscribes to, and before the move, or events are missed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/Notifier.h"
#include "presentation/Score.h"
#include "support/BoardHarness.h"
#include "turn/CommandHandler.h"

namespace {
using testing_support::BoardHarness;
using testing_support::kFrame;

constexpr float T = 0.5f;  // the fallback movement time

struct Notice {
    double time;
    platform::Vec3 position;
    std::string message;
};

// Notices and finished plain moves, timed from the move.
class MotionLog : public platform::Trackable {
public:
    explicit MotionLog(BoardHarness& h) : h_(&h) {
        Notifier::Notified.add(this, &MotionLog::notice);
        // Only the buildings the grid lists at this moment are subscribed to, so copies made
        // during a move are not heard here.
        for (const auto& b : h.grid->Buildings())
            b->OnMovementDone.add(this, &MotionLog::done);
    }
    void start(Direction direction) {
        // The time is taken before the move is made, so anything raised inside the move itself is
        // logged at 0 and not against an older start.
        start_ = h_->world.time().time;
        h_->move(direction);
    }
    double elapsed() const { return h_->world.time().time - start_; }
    void notice(platform::Vec3 position, const std::string& message) {
        notices.push_back({elapsed(), position, message});
    }
    void done() { doneTimes.push_back(elapsed()); }

    std::vector<Notice> notices;
    std::vector<double> doneTimes;

private:
    BoardHarness* h_;
    double start_ = 0;
};

// Events land on the first frame at or after their time.
void expectAt(double actual, double expected) {
    // The check is one-sided: an event may be up to a frame late but not early, apart from
    // rounding.
    EXPECT_GE(actual, expected - 1e-4);
    EXPECT_LT(actual, expected + kFrame + 1e-4);
}

TEST(BuildingMotion, APlainMoveInPlaceStillTakesTheFullMovementTime) {
    // The building already stands in the last column, so a swipe to the right leaves it where it
    // is, yet the move must still report its end after T and not at once.
    BoardHarness h({". r1"});
    MotionLog log(h);
    log.start(Direction::Right);
    h.settle();
    ASSERT_EQ(log.doneTimes.size(), 1U);
    expectAt(log.doneTimes[0], T);
}

TEST(BuildingMotion, CarriedFloorsArriveOneAfterAnotherAndRaiseNothing) {
    BoardHarness h({"r1+b1+g1 . ."});
    MotionLog log(h);
    // The references are taken before the move because afterwards the tower no longer stands in
    // this cell; the buildings themselves are carried along and stay the same objects.
    const Building& bottom = *h.buildingAt({0, 0});
    const Building& first = *bottom.stackedBuilding;
    const Building& second = *first.stackedBuilding;
    const float targetX = h.grid->GetPositionBasedOnIndex({0, 2}).x;
    log.start(Direction::Right);
    const auto arrivedAt = [&](const Building& floor) {
        // Each call goes on from where the last one stopped, so the floors must be asked for in
        // order of arrival. Exact equality needs the glide to end precisely on the target.
        h.world.runUntil([&] { return floor.transform().position().x == targetX; }, kFrame, 600);
        return log.elapsed();
    };
    expectAt(arrivedAt(bottom), T);
    expectAt(arrivedAt(first), 1.1 * T);
    expectAt(arrivedAt(second), 1.2 * T);
    h.settle();
    EXPECT_EQ(log.doneTimes.size(), 1U) << "only the bottom building raises OnMovementDone";
    EXPECT_TRUE(log.notices.empty());
}

TEST(BuildingMotion, ALoneStackingShowsItsNoticeTwoFloorsAboveTheLandingPoint) {
    BoardHarness h({"r1 . r1"});
    MotionLog log(h);
    const platform::Vec3 tower = h.grid->GetPositionBasedOnIndex({0, 2});
    log.start(Direction::Right);
    h.settle();
    ASSERT_EQ(log.notices.size(), 1U);
    EXPECT_EQ(log.notices[0].message, "+100");
    // This is 0.5 + 0.4 = 0.9 s. The building lands on one floor, at 0.8, and its notice stands at
    // 0.8 + 1.6 = 2.4.
    expectAt(log.notices[0].time, T + 0.4);
    EXPECT_NEAR(log.notices[0].position.x, tower.x, 1e-5);
    EXPECT_NEAR(log.notices[0].position.y, 0.8 + 2 * 0.8, 1e-5);
    EXPECT_NEAR(log.notices[0].position.z, tower.z, 1e-5);
    EXPECT_EQ(h.score->scoreValue, 100);
}

TEST(BuildingMotion, OnlyTheTopmostBuildingOfARunShowsItsNotice) {
    // Three equal buildings make two landings, at 0.8 and at 1.6, but only the upper one may show
    // a notice, at 3.2.
    BoardHarness h({"r1 r1 r1"});
    MotionLog log(h);
    log.start(Direction::Right);
    h.settle();
    ASSERT_EQ(log.notices.size(), 1U);
    EXPECT_NEAR(log.notices[0].position.y, 1.6 + 1.6, 1e-5) << "the upper one, landing at 1.6";
}

TEST(BuildingMotion, CarriedFloorsLandLastAndTheTopOneShowsTheNotice) {
    BoardHarness h({"r1+b1+g1 r2"});
    MotionLog log(h);
    log.start(Direction::Right);
    h.settle();
    ASSERT_EQ(log.notices.size(), 1U);
    EXPECT_EQ(log.notices[0].message, "+100");
    // 1.4 x 0.5 + 0.3 = 1.0 s, the landing of the second carried floor. It comes to rest on three
    // floors, at 2.4, so the notice stands at 4.0.
    expectAt(log.notices[0].time, 1.4 * T + 0.3);
    EXPECT_NEAR(log.notices[0].position.y, 3 * 0.8 + 2 * 0.8, 1e-5);
}

TEST(BuildingMotion, ADoubleStackDropsCopiesAfterTheCarriedFloorAndShowsTwoX) {
    // Equal levels with a floor carried along make the double stack; the same pair without one, as
    // in the r3 test below, drops nothing.
    BoardHarness h({"r2+b1 r2"});
    MotionLog log(h);
    log.start(Direction::Right);
    h.settle();
    ASSERT_EQ(log.notices.size(), 1U) << "no \"+100\" for a double stack";
    EXPECT_EQ(log.notices[0].message, "2x");
    // The floor settles at 1.2 T + 0.4; the second copy lands (1 + 1 + 1) x 0.1 T + 0.3 later.
    expectAt(log.notices[0].time, 1.2 * T + 0.4 + 0.3 * T + 0.3);
    // Below the last copy lie the grown r8, the r2, the b1 and the first copy, hence four floors
    // of 0.8.
    EXPECT_NEAR(log.notices[0].position.y, 4 * 0.8 + 2 * 0.8, 1e-5);
    EXPECT_EQ(h.board(), (std::vector<std::string>{". r8+r2+b1+r2+r2"}));
}

TEST(BuildingMotion, ALoneDoubleStackShowsPlusOneHundredAndDropsNothing) {
    BoardHarness h({"r3 r3"});
    MotionLog log(h);
    log.start(Direction::Right);
    h.settle();
    ASSERT_EQ(log.notices.size(), 1U);
    EXPECT_EQ(log.notices[0].message, "+100");
    // Two is the pair the row began with, so no copy was added.
    EXPECT_EQ(h.countObjects("Building r3"), 2);
}

TEST(BuildingMotion, TheNextSwipeWaitsForEveryPieceOfTheMove) {
    // The lone r1 behind the obstacle keeps the board from ending, so it takes the next swipe.
    BoardHarness h({"r2+b1 r2 . # r1"});
    MotionLog log(h);
    log.start(Direction::Right);
    // One frame puts the first move under way, so the second swipe really arrives during it.
    h.world.runFrame(kFrame);
    CommandHandler::Instance().ExecuteCommand(
        std::make_unique<MoveBuildingsCommand>(Direction::Left, h.grid));
    // The last copy lands at 1.45 s, as in the double stack test above, so about 1.42 s in the
    // command must still be waiting.
    h.world.runFor(1.4f);
    EXPECT_EQ(CommandHandler::Instance().waitingCommands(), 1U) << "the copies are still dropping";
    h.settle();
    // The waiting swipe has now run: the tower went left to the first column, while r1 is held by
    // the obstacle.
    EXPECT_EQ(h.board(), (std::vector<std::string>{"r8+r2+b1+r2+r2 . . # r1"}));
}

// Tools and tests keep a second world alive beside the game's; the newest is the engine's
// "current" one. A move in the older world makes its sequences, dust and notices there.
TEST(BuildingMotion, AMoveStaysWholeInItsOwnWorldWhileANewerWorldIsAlive) {
    BoardHarness h({"r1 . r1", "g2+b1 . g2"});
    MotionLog log(h);
    // This world must be created after the harness to be the current one, which the next line
    // makes sure of before the move is tried.
    const platform::World newer;
    ASSERT_EQ(&platform::World::current(), &newer);
    EXPECT_NO_THROW(log.start(Direction::Right));
    h.settle();
    EXPECT_EQ(h.board(), (std::vector<std::string>{". . r4+r1", ". . g8+g2+b1+g2+g2"}));
    // The rows finish at different times, which fixes the order: the lone stacking at 0.9 s, the
    // second copy of the double stack at 1.45 s.
    ASSERT_EQ(log.notices.size(), 2U);
    EXPECT_EQ(log.notices[0].message, "+100");
    EXPECT_EQ(log.notices[1].message, "2x");
    EXPECT_EQ(h.score->scoreValue, 200) << "the notices reached the move's own score";
    EXPECT_EQ(newer.objectCount(), 0U) << "no dust or notice went to the other world";
}

}  // namespace
