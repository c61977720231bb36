#pragma once

// The shipped game as a player's host runs it, on the game shell (host/GameShell.h), on a
// virtual clock and without drawing: the shell's actions, keys and fingers, with the board's
// search whole within each frame so that every run is the same. Optionally one level file as
// the only level. What the game logs is kept out of the test output; an error fails the test.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "format/LevelFile.h"
#include "host/AutomationState.h"
#include "host/GameShell.h"
#include "platform/Log.h"

namespace testing_support {

class ShellGame {
public:
    // Without the first level's guide, which animates until the first swipe, unless asked.
    // `adjust` changes the shell's options before the shell is made.
    explicit ShellGame(std::optional<LevelDescription> onlyLevel = std::nullopt,
                       bool firstSwipeGuide = false,
                       const std::function<void(host::ShellOptions&)>& adjust = {});
    // The board's buildings as sim prints them; empty before the level starts.
    ~ShellGame();
    ShellGame(const ShellGame&) = delete;
    ShellGame& operator=(const ShellGame&) = delete;

    // One frame of 1/60 s, when the shell wants one; answers whether it ran.
    bool frame();
    // Frames until `done()`, at most ten minutes of game time; fails the test otherwise.
    void runUntil(const std::function<bool()>& done, const std::string& what);
    // Frames until the shell wants none.
    void settle();
    // A finger's tap at the middle of the button of that name (on the automation line),
    // then frames until the game comes to rest, or the one frame that delivers it.
    void tap(const std::string& button, bool thenSettle = true);
    // Performs an action, then settles.
    void perform(host::PlayerAction action);

    // The automation line's state, in the screen's own pixels.
    nlohmann::ordered_json state();
    // The entry of the button of that name on the automation line, or null.
    nlohmann::ordered_json button(const std::string& name);
    std::string view();
    nlohmann::ordered_json buildings();

    platform::LogCapture log;
    host::GameShell shell;
    platform::World& world;

private:
    class NoDrawing : public host::Drawing {
    public:
        bool needsFrame(platform::World&) override { return false; }
        bool drawIfChanged(platform::World&, bool force) override { return force; }
    };
    NoDrawing drawing_;
    AutomationState automation_;
    std::optional<LevelDescription> onlyLevel_;
    double now_ = 0.0;
};

}  // namespace testing_support
