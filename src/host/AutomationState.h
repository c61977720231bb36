#pragma once

// What a tool driving the game needs to see after a frame, as one JSON object: the window's
// automation lines (docs/automation.md) and, later, the browser host's.
//
//   {"frame": 41, "view": "TapToStartView",
//    "views": [{"name": "TapToStartView", "state": "Visible"}],
//    "buttons": [{"name": "StartButton", "view": "TapToStartView",
//                 "x": 170, "y": 560, "width": 200, "height": 64}],
//    "score": "0", "level": 1, "levelName": "First steps", "moving": false,
//    "buildings": [...as skystack sim prints them...]}
//
// - "view" is the first fully shown view (state "Visible"), null while none is; "views" lists
//   every view that is shown or on its way in or out, with its state.
// - "buttons" are those on the screen, with their rectangles in window units, origin at
//   the window's top-left corner (WindowCoordinates.h), the action a button stands for
//   ("action": "undo"), and "disabled": true for one that takes no taps now (undo with
//   nothing to undo).
// - "score" is the score label's text as the player sees it (it counts up); "level" the
//   level number as the player sees it (the first level is 1), null before a level is
//   built; "moving" whether a move is playing or waiting to play, so that a swipe now would
//   wait for it; "swipes" the swipes made in the level (less those undone), "par" the level's
//   par (null where it records none); "buildings" is empty until the level starts (the
//   board learns its cells then).
// - On the win view of a level played to its end, "stars" (3, 2 or 1; null without a par)
//   and "best" (the fewest swipes kept for the level, this result counted).
// - With the host's renderer (DrawnPlaces), "texts" lists every line of UI text drawn on the
//   screen, with its name, view, text and the rectangle of the line as drawn (a line too
//   long for its label is drawn smaller), and "buildingBoxes" the rectangle around each
//   free building's floors on the screen, with its cell once the level has started (the
//   buildings stand, cells unknown, from the start view on); both in window units, as the
//   buttons. They stay out of "buildings", so that the board compares alone.
// - "frame" counts the frames drawn; it is left out when lines are compared, so a line is
//   printed only when something else changed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/LevelFiles.h"
#include "host/WindowCoordinates.h"

class Grid;

namespace platform {
class SceneObject;
class TextLabel;
class World;
}  // namespace platform

// Where the host's renderer drew things in its last frame, in the engine's screen pixels;
// none for what it did not draw.
struct DrawnPlaces {
    std::function<std::optional<platform::Rect>(const platform::TextLabel&)> text;
    // One box for each group of objects (a building's floors), in order.
    std::function<std::vector<std::optional<platform::Rect>>(
        const std::vector<std::vector<const platform::SceneObject*>>&)>
        shapes;
};

// The places a renderer with drawnTextBox() and drawnShapesBoxes() (render::SceneRenderer)
// drew in its last frame.
template <class Renderer>
DrawnPlaces drawnPlacesOf(const Renderer& renderer, const platform::World& world) {
    return {
        [&renderer](const platform::TextLabel& label) { return renderer.drawnTextBox(label); },
        [&renderer, &world](const std::vector<std::vector<const platform::SceneObject*>>& groups) {
            return renderer.drawnShapesBoxes(world, groups);
        }};
}

class AutomationState {
public:
    AutomationState(platform::World& world, std::filesystem::path contentFolder,
                    DrawnPlaces drawn = {});

    // The state now; `extra` members (the host's own, such as "muted") are added at the end.
    nlohmann::ordered_json capture(
        const WindowMetrics& window,
        const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());

    // The line to print after frame `frame`: the state as one line of JSON when it differs
    // from the last line returned (ignoring "frame"), else nothing.
    std::optional<std::string> lineIfChanged(
        const WindowMetrics& window, std::uint64_t frame,
        const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());

private:
    // The box on the screen around each free building's floors, with its cell.
    nlohmann::ordered_json buildingBoxes(const Grid& grid, const WindowMetrics& window) const;

    platform::World* world_;
    DrawnPlaces drawn_;
    host::LevelFileCache levelFiles_;
    std::string lastCompared_;
};
