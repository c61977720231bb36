/*
 * Pins down when queued commands run in relation to the sequences registered with the queue. Most
 * tests queue small commands that write to a shared log, advance the world by chosen times, and
 * compare the log or the queue's own state. Queueing alone runs nothing; the world's frames do.
 * The last test leaves the log aside and gives real move commands actors or directions they cannot
 * use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "support/BoardHarness.h"
#include "turn/CommandHandler.h"

namespace {

using testing_support::kFrame;

// Set only between the fixture's `SetUp` and `TearDown`, so a `Note` must not run outside a
// `CommandQueueTest`.
std::vector<std::string>* gLog = nullptr;

class Note : public Command {
public:
    explicit Note(std::string text) : text_(std::move(text)) {}
    void Execute() override { gLog->push_back(text_); }

private:
    std::string text_;
};

class CommandQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::registerTypes();
        world.setRethrowErrors(true);
        gLog = &log;
        queue = &CommandHandler::Instance();
        target = &world.createObject("target");
    }
    // The log belongs to the fixture and goes with it; the pointer must not outlast it.
    void TearDown() override { gLog = nullptr; }

    // Only the length matters, not the movement. The queue does not know the sequence until the
    // test passes it to `AddTween`.
    platform::Sequence playingFor(float seconds) {
        platform::Sequence s = platform::Sequence::create(world);
        s.append(platform::tweens::move(*target, {1, 0, 0}, seconds));
        return s;
    }

    platform::World world;
    std::vector<std::string> log;
    CommandHandler* queue = nullptr;
    platform::SceneObject* target = nullptr;
};

TEST_F(CommandQueueTest, ACommandRunsOnTheNextStepWhenNothingPlays) {
    queue->ExecuteCommand(std::make_unique<Note>("a"));
    EXPECT_TRUE(log.empty()) << "queueing executes nothing";
    world.runFrame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(CommandQueueTest, CommandsWaitForRegisteredSequencesThenRunBackToBackInOrder) {
    queue->AddTween(playingFor(0.1f));
    queue->ExecuteCommand(std::make_unique<Note>("older"));
    world.runFrame(kFrame);
    queue->ExecuteCommand(std::make_unique<Note>("newer"));
    // One frame has already run, so this brings the time to 0.1 s less one frame, just before the
    // sequence ends. The three frames after it go past the end.
    world.runFor(0.1f - 2 * kFrame);
    EXPECT_TRUE(log.empty());
    world.runFor(3 * kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"older", "newer"}));
}

// At 0.1 s the 0.05 s sequence is over but the 0.2 s one still plays, so all three entries remain,
// the duplicate included. At 0.25 s nothing plays and the list is emptied as a whole.
TEST_F(CommandQueueTest, FinishedSequencesStayRegisteredUntilAFrameOnWhichNonePlays) {
    const platform::Sequence shortOne = playingFor(0.05f);
    const platform::Sequence longOne = playingFor(0.2f);
    queue->AddTween(shortOne);
    queue->AddTween(longOne);
    queue->AddTween(shortOne);  // the same sequence twice
    world.runFor(0.1f);
    EXPECT_FALSE(shortOne.isPlaying());
    EXPECT_EQ(queue->registeredTweens().size(), 3U);
    world.runFor(0.15f);
    EXPECT_TRUE(queue->registeredTweens().empty());
}

TEST_F(CommandQueueTest, IsBusyWhileACommandWaitsOrARegisteredSequencePlays) {
    EXPECT_FALSE(queue->busy());
    queue->ExecuteCommand(std::make_unique<Note>("a"));
    EXPECT_TRUE(queue->busy()) << "a command waits";
    world.runFrame(kFrame);
    EXPECT_FALSE(queue->busy());

    const platform::Sequence move = playingFor(0.1f);
    queue->AddTween(move);
    EXPECT_TRUE(queue->busy()) << "a registered sequence plays";
    // The two extra frames leave time for the sequence to end and for a step that finds nothing
    // playing.
    world.runFor(0.1f + 2 * kFrame);
    EXPECT_FALSE(move.isPlaying());
    EXPECT_FALSE(queue->busy()) << "nothing waits once it has played";
}

// `Execute` adds to the queue that is running it, so draining has to cope with growth. Only one
// frame runs: if the second command waited for the next, the log would hold just "first".
TEST_F(CommandQueueTest, ACommandQueuedWhileTheQueueDrainsRunsInTheSameFrame) {
    class Chain : public Command {
    public:
        explicit Chain(CommandHandler& q) : queue_(&q) {}
        void Execute() override {
            gLog->push_back("first");
            queue_->ExecuteCommand(std::make_unique<Note>("second"));
        }

    private:
        CommandHandler* queue_;
    };
    queue->ExecuteCommand(std::make_unique<Chain>(*queue));
    world.runFrame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(MoveBuildingsCommandTest, AGoneOrForeignActorOrAnUnknownDirectionIsConsumedWithoutEffect) {
    testing_support::BoardHarness h({"r1 . ."});
    platform::SceneObject& stranger = h.world.createObject("stranger");
    // A live component, but not a board.
    auto& foreign = stranger.addComponent<platform::ParticleEffect>();
    MoveBuildingsCommand(Direction::Right, &foreign).Execute();
    // 7 is cast past the enum's named directions. Both commands run directly, without the queue,
    // and r1 has two empty cells to its right, so a move would have room to show.
    MoveBuildingsCommand(static_cast<Direction>(7), h.grid).Execute();
    EXPECT_EQ(h.board(), (std::vector<std::string>{"r1 . ."}));

    auto& queue = CommandHandler::Instance();
    queue.ExecuteCommand(std::make_unique<MoveBuildingsCommand>(Direction::Right, h.grid));
    h.world.destroy(h.grid->object());
    h.world.runFrame(kFrame);  // the board goes at the end of this frame, after the queue ran
    EXPECT_EQ(queue.waitingCommands(), 0U);
    // The board is gone by now, so `h.grid` must not be used again and this command gets an empty
    // handle. With no board left to compare, the check is that the queue does not hold on to the
    // command.
    queue.ExecuteCommand(std::make_unique<MoveBuildingsCommand>(
        Direction::Left, platform::Handle<platform::Component>()));
    h.world.runFor(1.0f);
    EXPECT_EQ(queue.waitingCommands(), 0U);
}

}  // namespace
