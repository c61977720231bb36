#pragma once

// A board played outside the level list: a board from a link, or the daily board. It plays
// as the list's levels do (its par, the hint, undo, the dead-end watch, the win view), but
// the player's progress stays as it is: the level number, the total score and the list's
// bests are not written while it plays, however it ends (a win, a skip, a retry). Only its
// own best is kept, under its level's name ("Skystack_Best_daily-2026-12-25"); a board
// from a link has no name of its own and keeps none.
//
// It stands in for the level manager's list while it plays: the list becomes that one board
// and the progress store a guard that lets only its best through. Once the board is won or
// skipped, both are put back, so the win view's button goes on to the player's own level of
// the list. Until the next level is built, kind() and level() still say which board was
// played, for the win view's labels and its Share.

#include <memory>
#include <optional>
#include <string>

#include "format/LevelFile.h"
#include "level/LevelManager.h"
#include "platform/Event.h"

namespace platform {
class ContentLibrary;
class IntStore;
}  // namespace platform

namespace host {

enum class OneOffKind { Link, Daily };

class OneOffBoard : public platform::Trackable {
public:
    explicit OneOffBoard(platform::ContentLibrary& library);
    ~OneOffBoard() override;
    OneOffBoard(const OneOffBoard&) = delete;
    OneOffBoard& operator=(const OneOffBoard&) = delete;

    // Plays `level` outside the list, with `title` in place of "Level 7 · name". Before the
    // first level is built (at boot) it becomes the first level, on the start view; later it
    // replaces the level shown at once (that level is let go without a finish: nothing of it
    // counts) and starts. Throws LevelFileError when the level cannot be built.
    void play(LevelDescription level, OneOffKind kind, const std::string& title);

    // The board outside the list being played, or won and still shown; none for the list's.
    std::optional<OneOffKind> kind() const { return shownKind_; }
    const LevelDescription* level() const { return shown_ ? &*shown_ : nullptr; }
    // Whether the list and the store are the player's own (no board outside the list plays).
    bool onList() const { return !list_; }

private:
    void onLevelReady();
    void onLevelFinish(const Brevant::GameManager::Level::LevelData& data);
    void backToList();

    platform::ContentLibrary* library_;
    std::shared_ptr<const Brevant::GameManager::Level::BaseLevelConfig> config_;
    // The manager's own list and the player's store, while the board stands in for them.
    std::optional<Brevant::GameManager::Level::LevelConfigList> list_;
    std::shared_ptr<platform::IntStore> store_;
    std::optional<LevelDescription> shown_;
    std::optional<OneOffKind> shownKind_;
};

}  // namespace host
