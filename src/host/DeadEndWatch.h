#pragma once

// A board that can no longer end, caught while it is played. When the search (BoardSearch.h)
// proves that no sequence of swipes ends the level from where the board stands, and the
// board has come to rest, the fail view shows without finishing the level (the level
// manager knows nothing of it), with the line kReason on its label named "Reason". From it
// the player undoes the last swipe (its button with the action "undo") or tries the level
// again (its start button: `tryAgain`, which plays the level again through the level
// manager's retry).
//
// - It stays until an undo takes the board back (the in-game view shows again) or the level
//   is built again: every swipe from a dead end leads to another one.
// - Where the search stops at its limits, nothing is claimed.

#include <functional>

#include "platform/Event.h"
#include "platform/Handle.h"

class Grid;

namespace platform {
class TextLabel;
class UiButton;
class World;
}  // namespace platform

namespace host {

class BoardSearch;

class DeadEndWatch : public platform::Trackable {
public:
    static constexpr const char* kReason = "No way to finish from here";

    // The search outlives the watch.
    DeadEndWatch(platform::World& world, const BoardSearch& search, std::function<void()> tryAgain);
    ~DeadEndWatch() override;
    DeadEndWatch(const DeadEndWatch&) = delete;
    DeadEndWatch& operator=(const DeadEndWatch&) = delete;

    // After every frame, after the search's update.
    void update();
    // The fail view shows for a dead end of the board being played.
    bool shown() const { return board_.live() && tryAgainButton_.live(); }

    // Raised as the fail view shows for a dead end.
    platform::Event<> OnShown;

private:
    void show(Grid& board);
    void leave();
    void forget();
    void onUndo();
    void onTryAgain();

    platform::World* world_;
    const BoardSearch* search_;
    std::function<void()> tryAgain_;
    platform::Handle<Grid> board_;  // the board whose dead end has been dealt with
    platform::Handle<platform::UiButton> tryAgainButton_;
    platform::Handle<platform::TextLabel> reason_;
};

}  // namespace host
