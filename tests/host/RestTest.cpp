#include <gtest/gtest.h>

#include <memory>

#include "host/Rest.h"
#include "platform/World.h"
#include "turn/CommandHandler.h"

namespace {

struct NoMove : Command {
    void Execute() override {}
};

// Asking whether the game rests makes no move queue: a world without one is at rest, and
// one with a waiting command is not.
TEST(Rest, AskingMakesNoMoveQueueAndAWaitingCommandIsNoRest) {
    platform::World world;
    world.setRethrowErrors(true);
    EXPECT_TRUE(host::readyForSwipe());
    EXPECT_TRUE(host::atRest(world));
    EXPECT_EQ(world.findFirst<CommandHandler>(), nullptr);

    CommandHandler::Instance().ExecuteCommand(std::make_unique<NoMove>());
    EXPECT_FALSE(host::readyForSwipe());
    EXPECT_FALSE(host::atRest(world));
    world.runFrame(1.0f / 60.0f);
    EXPECT_TRUE(host::readyForSwipe());
    EXPECT_TRUE(host::atRest(world));
}

}  // namespace
