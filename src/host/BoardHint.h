#pragma once

// The hint of the H key, as a window shows it (and the page can): the next swipe of a
// shortest ending from the board as it stands (model::hintForLiveBoard), shown for a few
// seconds as an arrow over the board (HintArrow.h) and a line under the score ("Swipe
// right: 3 swipes to the end"); or, with no arrow, a line saying that no swipe can end the
// level from here, or that the board is too large to search within the key's limits.
//
// - A hint is given only while a level plays: after its start and until its ending begins.
//   Asking again replaces the hint shown.
// - The hint goes as soon as it no longer fits: a swipe changes the board, a retry, a skip or
//   the next level builds another one. A host calls update() after every frame for that.
// - It changes nothing of the game: the board, the move queue, the score and the random
//   draws are untouched, and a swipe never waits for it.
// - The looks are templates in the content folder: effects/HintArrow (the arrow) and
//   ui/HintMessage (the line, a panel with a TextLabel, put on the canvas "MasterCanvas" in
//   its "SafeArea"). A folder without them gets a warning, and the hint shows without them.

#include <optional>
#include <string>
#include <vector>

#include "board/GridIndex.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Template.h"

class Grid;

namespace platform {
class ContentLibrary;
class SceneObject;
class World;
}  // namespace platform

namespace host {

inline constexpr float kHintSeconds = 2.5f;

// Whether two free buildings of the board still share a colour. A board without one is
// ending, its last move perhaps still playing: there is nothing to hint then.
bool boardHasMergeLeft(const Grid& grid);

class BoardHint {
public:
    BoardHint(platform::World& world, platform::ContentLibrary& content);

    // Shows the hint for the board being played. Returns false, showing nothing, when no
    // level is being played.
    bool show();
    // Takes the hint away once the board it was given for has changed or is gone.
    void update();

    // What shows now: "R", "L", "U" or "D" with the arrow, "noEnding" when no swipe can end
    // the level, "tooLarge" when the search gave up; nothing when no hint shows.
    std::optional<std::string> shown() const;

private:
    // Where each free building stands, and its colour: all a hint depends on.
    struct Spot {
        GridIndex cell;
        platform::Color color;
        friend bool operator==(const Spot&, const Spot&) = default;
    };
    static std::vector<Spot> spotsOf(const Grid& grid);
    void hide();

    platform::World* world_;
    platform::Prefab<> arrowLook_;
    platform::Prefab<> messageLook_;
    platform::Handle<Grid> grid_;
    std::vector<Spot> spots_;
    std::string kind_;
    platform::Handle<platform::SceneObject> arrow_;
    platform::Handle<platform::SceneObject> message_;
};

}  // namespace host
