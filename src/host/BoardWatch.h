#pragma once

// What follows the board being played after every frame, on every host and in the tools:
// its search (BoardSearch.h, a slice per frame), the hint that reads it (BoardHint.h), the
// dead-end watch (DeadEndWatch.h), where the player stands (LevelStanding.h: the level, the
// swipes against par, the result), and the buttons that stand for undo, which are disabled
// while there is nothing to undo. The game shell runs it after each of its frames; a tool
// that plays through the GameDriver lets it follow the driver's frames.

#include <functional>

#include "host/BoardHint.h"
#include "host/BoardSearch.h"
#include "host/DeadEndWatch.h"
#include "host/LevelStanding.h"
#include "platform/Event.h"

namespace platform {
class ContentLibrary;
class World;
}  // namespace platform

namespace host {

class GameDriver;

class BoardWatch : public platform::Trackable {
public:
    // `tryAgain`: what the dead end's try-again button does (the shell's retry).
    BoardWatch(platform::World& world, platform::ContentLibrary& content, SearchPace pace,
               std::function<void()> tryAgain);
    ~BoardWatch() override;
    BoardWatch(const BoardWatch&) = delete;
    BoardWatch& operator=(const BoardWatch&) = delete;

    // After every frame; answers whether the search took a slice.
    bool afterFrame();
    // Runs afterFrame() after every frame the driver runs, from now until the watch goes.
    // The driver outlives the watch.
    void follow(GameDriver& driver);

    BoardSearch& search() { return search_; }
    const BoardSearch& search() const { return search_; }
    BoardHint& hint() { return hint_; }
    const BoardHint& hint() const { return hint_; }
    DeadEndWatch& deadEnd() { return deadEnd_; }
    const DeadEndWatch& deadEnd() const { return deadEnd_; }

private:
    void onDriverFrame() { afterFrame(); }
    void showUndoState();

    platform::World* world_;
    BoardSearch search_;
    BoardHint hint_;
    DeadEndWatch deadEnd_;
    LevelStanding standing_;
    GameDriver* driver_ = nullptr;
};

}  // namespace host
