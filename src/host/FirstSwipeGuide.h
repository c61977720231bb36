#pragma once

// The first guide: on the first level of the list, until the player's first swipe, the
// hint's arrow (HintArrow.h) points the first swipe of a shortest ending, again and again.
// It waits for the board's search to say which swipe that is, and goes at once when the
// player swipes (or the level is left).
//
// It is for a player's host only: it animates for as long as nobody swipes, so a tool that
// waits for the game to come to rest would wait for ever.

#include "platform/Handle.h"
#include "platform/Template.h"

class Grid;

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace host {

class BoardSearch;

class FirstSwipeGuide {
public:
    // How long each showing of the arrow lasts.
    static constexpr float kShowSeconds = 2.0f;

    // `arrowLook` may be empty (no arrow, no guide). The search outlives the guide.
    FirstSwipeGuide(platform::World& world, const BoardSearch& search,
                    platform::Prefab<> arrowLook);

    // After every frame, after the search's update.
    void update();
    // The arrow shows now.
    bool showing() const { return arrow_.live(); }

private:
    platform::World* world_;
    const BoardSearch* search_;
    platform::Prefab<> look_;
    platform::Handle<platform::SceneObject> arrow_;
};

}  // namespace host
