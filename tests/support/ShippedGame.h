#pragma once

// The shipped game on its own content, for tests that watch a real game: a session as every
// host starts it (progress in memory, no analytics file) and the driver that plays it,
// booted. What the game logs is kept out of the test output (its info lines are noise), and
// an error it logs fails the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "platform/Log.h"

namespace testing_support {

// The options of a session on the shipped content folder.
inline host::SessionOptions shippedContent() {
    host::SessionOptions options;
    options.content = SKYSTACK_CONTENT_DIR;
    return options;
}

struct ShippedGame {
    ShippedGame() { driver.boot(); }
    ~ShippedGame() {
        EXPECT_EQ(log.messages(platform::LogLevel::Error), std::vector<std::string>{})
            << "the game logged errors";
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    platform::World& world() { return session.world(); }

    platform::LogCapture log;  // made first and gone last: it hears the session's end too
    host::GameSession session{shippedContent()};
    host::GameDriver driver{session};
};

}  // namespace testing_support
