/*
 * Puts the state of the current stacking level into words and writes them into the labels of the
 * in-game and win views. Each update reads everything afresh from the level, so no copy here can
 * go stale. Views with other names are passed over, and without a stacking level the labels keep
 * their last texts.
 */
#include "host/LevelStanding.h"

#include "board/LevelInfo.h"
#include "level/LevelManager.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "stacking/TowerStackingLevel.h"

namespace host {
namespace {

using Brevant::GameManager::Level::LevelManager;

constexpr const char* kFilledStar = "\u2605";
constexpr const char* kEmptyStar = "\u2606";

platform::TextLabel* labelIn(platform::SceneObject& view, const char* name) {
    platform::SceneObject* object = view.findInTree(name);
    return object ? object->getComponent<platform::TextLabel>() : nullptr;
}

// Assigns only when the text differs, because update runs after every frame and would otherwise
// set each label again each time.
void write(platform::SceneObject& view, const char* label, const std::string& text) {
    platform::TextLabel* found = labelIn(view, label);
    if (found && found->text != text) found->text = text;
}

// A line that shows only with a text: its object (and its pill) is switched off without one.
void writeOrHide(platform::SceneObject& view, const char* label, const std::string& text) {
    platform::TextLabel* found = labelIn(view, label);
    if (!found) return;
    // An empty text is not written: the object is switched off below, and the label keeps its old
    // text out of sight.
    if (found->text != text && !text.empty()) found->text = text;
    // The two being equal means the object is in the wrong state: on without a text, or off with
    // one. So setActive is called only when the state has to flip.
    if (found->object().activeSelf() == text.empty()) found->object().setActive(!text.empty());
}

}  // namespace

std::string levelTitle(std::int64_t shownNumber, const std::string& name) {
    std::string title = "Level " + std::to_string(shownNumber);
    if (!name.empty()) title += " \u00b7 " + name;
    return title;
}

std::string swipesText(std::int32_t swipes, std::optional<std::int32_t> par) {
    // Only 1 takes the singular; 0 reads "0 swipes".
    std::string text = std::to_string(swipes) + (swipes == 1 ? " swipe" : " swipes");
    if (par) text += " \u00b7 par " + std::to_string(*par);
    return text;
}

std::string starsText(int stars) {
    std::string text;
    // Three stars come out whatever the count: a negative one gives three empty stars, one above 3
    // gives three filled.
    for (int i = 0; i < 3; ++i)
        text += i < stars ? kFilledStar : kEmptyStar;
    return text;
}

TowerStackingLevel* currentStackingLevel() {
    return dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
}

void LevelStanding::update() {
    const TowerStackingLevel* level = currentStackingLevel();
    if (!level) return;
    const LevelInfo* info = level->Info();
    for (platform::UiView* view : world_->ui().views()) {
        platform::SceneObject& object = view->object();
        // A title in the level's info replaces the numbered one. Without it, LevelNumber 6 and the
        // name "Crossroads" give "Level 7 · Crossroads".
        if (object.name() == "InGameView") {
            // Widened: the largest stored number shows without overflowing.
            write(object, "LevelTitle",
                  info && !info->title.empty() ? info->title
                                               : levelTitle(std::int64_t{level->LevelNumber()} + 1,
                                                            info ? info->levelName : ""));
            write(object, "Swipes", swipesText(level->Swipes(), info ? info->Par() : std::nullopt));
            writeOrHide(object, "Tip", info ? info->tip : "");
        } else if (object.name() == "WinView") {
            // Without a result the three labels are emptied, so nothing from an earlier win stays
            // in them.
            const std::optional<LevelResult>& result = level->Result();
            // A result may come without stars; the label is then empty, which differs from a row
            // of three empty stars.
            write(object, "Stars", result && result->stars ? starsText(*result->stars) : "");
            write(object, "Result", result ? swipesText(result->swipes, result->par) : "");
            write(object, "NewBest", result && result->newBest ? "New best!" : "");
        }
    }
}

}  // namespace host
