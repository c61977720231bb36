#pragma once

// The hint, as the window and the page show it: the next swipe of a shortest ending from the
// board as it stands (the verdict of BoardSearch.h), shown for a few seconds as an arrow
// over the board (HintArrow.h) and a line under the score ("Swipe right: 3 swipes to the
// end"); or, with no arrow, a line saying that no swipe can end the level from here, or that
// the board is too large to search within the search's limits.
//
// - A hint is given only while a level plays: after its start and until its ending begins.
//   Asking again replaces the hint shown.
// - The search runs off the frame: a hint asked for before the search of the position is
//   over shows as soon as it is (update() shows it), unless the board has moved on by then.
// - The hint goes as soon as it no longer fits: a swipe changes the board, a retry, a skip or
//   the next level builds another one. A host calls update() after every frame for that.
// - It changes nothing of the game: the board, the move queue, the score and the random
//   draws are untouched, and a swipe never waits for it.
// - The looks are templates in the content folder: effects/HintArrow (the arrow) and
//   ui/HintMessage (the line, a panel with a TextLabel, put on the canvas "MasterCanvas" in
//   its "SafeArea", in the views' column "Views" when it has one). A folder without them gets a
//   warning, and the hint shows without them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/GridIndex.h"
#include "host/BoardSearch.h"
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

class BoardHint {
public:
    // The search outlives the hint.
    BoardHint(platform::World& world, platform::ContentLibrary& content, const BoardSearch& search);

    // Asks for the hint of the board being played: shown now when its search is over, or
    // as soon as it is. Returns false, showing nothing, when no level is being played.
    bool show();
    // After every frame (after the search's update): shows a hint asked for whose search is
    // over, and takes the hint away once the board it was given for has changed or is gone.
    void update();
    // A hint has been asked for and waits for its search.
    bool waiting() const { return asked_.has_value(); }
    // The arrow's look (effects/HintArrow), empty when the content folder lacks it.
    const platform::Prefab<>& arrowLook() const { return arrowLook_; }

    // What shows now: "R", "L", "U" or "D" with the arrow, "noEnding" when no swipe can end
    // the level, "tooLarge" when the search gave up; nothing when no hint shows.
    std::optional<std::string> shown() const;
    // The verdict the hint shown was made from, while it shows.
    std::optional<BoardVerdict> shownVerdict() const;

private:
    // Where each free building stands, and its colour: all a hint depends on.
    struct Spot {
        GridIndex cell;
        platform::Color color;
        friend bool operator==(const Spot&, const Spot&) = default;
    };
    static std::vector<Spot> spotsOf(const Grid& grid);
    void present(Grid& grid, const BoardVerdict& verdict);
    void hide();

    platform::World* world_;
    const BoardSearch* search_;
    std::optional<std::uint64_t> asked_;  // the search's position count when asked
    platform::Prefab<> arrowLook_;
    platform::Prefab<> messageLook_;
    platform::Handle<Grid> grid_;
    std::vector<Spot> spots_;
    std::string kind_;
    BoardVerdict verdict_;
    platform::Handle<platform::SceneObject> arrow_;
    platform::Handle<platform::SceneObject> message_;
};

}  // namespace host
