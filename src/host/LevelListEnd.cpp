/*
 * Tells whether the player has gone through the whole level list, and puts that into the win
 * view's note. The constructor subscribes to visibility changes, and each one that shows the win
 * view works the text out anew from the level manager, so no state is kept here.
 */
#include "host/LevelListEnd.h"

#include "level/LevelManager.h"
#include "platform/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"

namespace host {
namespace {

using Brevant::GameManager::Level::LevelManager;

constexpr std::string_view kWinView = "WinView";
constexpr std::string_view kNoteLabel = "Note";

// Searches depth first. A child with the right name but no TextLabel does not end the search; its
// own children come next.
platform::TextLabel* noteUnder(platform::SceneObject& object) {
    for (const auto& child : object.children()) {
        if (child->name() == kNoteLabel) {
            if (auto* label = child->getComponent<platform::TextLabel>()) return label;
        }
        if (platform::TextLabel* found = noteUnder(*child)) return found;
    }
    return nullptr;
}

}  // namespace

bool levelListFinished() {
    const LevelManager* manager = LevelManager::Instance();
    if (!manager || !manager->levelsConfigs) return false;
    const std::size_t levels = manager->levelsConfigs->size();
    const std::int32_t reached = LevelManager::PlayerLevel();
    // With 20 levels, a stored 20 counts as finished and 19 does not. The test for a negative
    // number must come before the cast, which would turn -1 into a huge value that passes.
    return levels > 1 && reached >= 0 && static_cast<std::size_t>(reached) >= levels;
}

LevelListEndNote::LevelListEndNote(platform::World& world) {
    world.ui().onViewVisibilityChanged.add(this, &LevelListEndNote::onView);
}

void LevelListEndNote::onView(platform::UiView& view, platform::ViewVisibility visibility) {
    const bool shows = visibility == platform::ViewVisibility::Showing ||
                       visibility == platform::ViewVisibility::Visible;
    if (!shows || view.object().name() != kWinView) return;
    if (platform::TextLabel* note = noteUnder(view.object()))
        note->text = levelListFinished() ? std::string(kLevelListEndText) : std::string();
}

}  // namespace host
