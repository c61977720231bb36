#pragma once

// Runs a piece of a test in a child process of its own (fork, no exec) and hands back the
// text it returns: for what must not happen in the test process itself (being killed,
// changing users).

#include <functional>
#include <string>

namespace testing_support {

// The child runs `body` and ends; its text comes back, or a description of how it died.
// With `unprivileged`, a child of the superuser first becomes the user nobody, so that
// file permissions bind it as they bind a player.
std::string inChildProcess(const std::function<std::string()>& body, bool unprivileged = false);

// The user id that an unprivileged child runs as.
unsigned unprivilegedUserId();

}  // namespace testing_support
