#pragma once

// The end of the game's level list. Once the player has finished its last level, the level
// manager draws every next level at random (from its minimumLevelToLoadAfterFirstFinish on):
// the player is told so, by the terminal and in the win view's "Note" label, which
// LevelListEndNote fills in whenever the win view shows.

#include <string_view>

#include "platform/Handle.h"
#include "platform/World.h"
#include "platform/ui/UiView.h"

namespace host {

inline constexpr std::string_view kLevelListEndText =
    "All levels played! From now on they repeat at random.";

// Whether the stored level number has passed the last level of a list of more than one
// level (a single level file is not a list that ends).
bool levelListFinished();

// Sets the text of the "Note" label under the win view: kLevelListEndText once the list is
// finished, empty before.
class LevelListEndNote : public platform::Trackable {
public:
    explicit LevelListEndNote(platform::World& world);
    void onView(platform::UiView& view, platform::ViewVisibility visibility);
};

}  // namespace host
