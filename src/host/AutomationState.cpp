/*
 * Describes the running game as JSON for an outside reader: its views, buttons, texts and score,
 * and the board of a stacking level. capture() gathers a full snapshot from the world, and
 * lineIfChanged() turns it into a line of text only when it differs from the last one reported.
 * Rectangles pass through screenToWindow, so they are in the window's coordinates. Those of texts
 * and buildings come from the DrawnPlaces callbacks, without which their lists stay empty.
 */
#include "host/AutomationState.h"

#include <cmath>

#include "board/Building.h"
#include "board/Grid.h"
#include "board/LevelInfo.h"
#include "host/BoardJson.h"
#include "level/LevelManager.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "presentation/Score.h"
#include "stacking/TowerStackingLevel.h"
#include "turn/CommandHandler.h"

namespace {

using Json = nlohmann::ordered_json;
using Brevant::GameManager::Level::LevelManager;

// Rectangles to a tenth of a unit: finer is noise, and coarser would hide a slide.
double tenths(float value) {
    // 12.34 becomes 12.3. Rounding in double keeps the printed number short, and a move from 12.31
    // to 12.34 leaves the snapshot as it was, so it causes no new line.
    return std::round(static_cast<double>(value) * 10.0) / 10.0;
}

// Takes the entry by value and adds to it; ordered_json keeps the rectangle behind the members
// already there.
Json rectMembers(Json entry, const platform::Rect& r) {
    entry["x"] = tenths(r.x);
    entry["y"] = tenths(r.y);
    entry["width"] = tenths(r.width);
    entry["height"] = tenths(r.height);
    return entry;
}

// The search starts at the object itself, so an object that carries a view belongs to that view;
// otherwise the nearest ancestor with one wins.
const platform::UiView* viewAbove(const platform::SceneObject& object) {
    for (const platform::SceneObject* o = &object; o; o = o->parent()) {
        if (const auto* view = o->getComponent<platform::UiView>()) return view;
    }
    return nullptr;
}

// False as well for an object under no canvas at all.
bool onScreenCanvas(const platform::SceneObject& object) {
    const platform::Canvas* canvas = platform::rootCanvasOf(object);
    return canvas && canvas->isScreenSpace() && canvas->isActiveAndEnabled();
}

// Looked up rather than CommandHandler::Instance(): watching must not make a queue.
bool movePlaying(const platform::World& world) {
    // No queue yet means that nothing is moving.
    const CommandHandler* queue = world.findFirst<CommandHandler>();
    return queue && queue->busy();
}

}  // namespace

// Only a pointer to the world is kept, so the world has to outlive this object.
AutomationState::AutomationState(platform::World& world, std::filesystem::path contentFolder,
                                 DrawnPlaces drawn)
    : world_(&world), drawn_(std::move(drawn)), levelFiles_(std::move(contentFolder)) {}

// Starts each part as null or an empty list and fills it when the game has it, so most keys are
// present in every snapshot. The exceptions are the three result members, which appear only with a
// result.
Json AutomationState::capture(const WindowMetrics& window, const Json& extra) {
    const platform::World& world = *world_;
    Json shownView = nullptr;
    Json views = Json::array();
    for (const platform::UiView* view : world.ui().views()) {
        if (view->isHidden()) continue;
        const std::string& name = view->object().name();
        // The first visible view gives "view" its name, while the list also takes views that are
        // not hidden but not visible either.
        if (view->isVisible() && shownView.is_null()) shownView = name;
        views.push_back(
            {{"name", name},
             {"state", platform::EnumNames<platform::ViewVisibility>::names[static_cast<int>(
                           view->visibility())]}});
    }

    Json buttons = Json::array();
    for (const platform::UiButton* button : world.ui().buttons()) {
        const std::optional<platform::Rect> rect = button->screenRect();
        if (!button->onScreen() || !rect) continue;
        const platform::Rect r = screenToWindow(window, *rect);
        const platform::UiView* view = viewAbove(button->object());
        Json entry = rectMembers({{"name", button->object().name()},
                                  {"view", view ? Json(view->object().name()) : Json(nullptr)}},
                                 r);
        // "action" and "disabled" are written only when they apply: a button without "disabled"
        // accepts taps.
        if (!button->action.empty()) entry["action"] = button->action;
        if (!button->acceptsTaps()) entry["disabled"] = true;
        buttons.push_back(std::move(entry));
    }

    Json texts = Json::array();
    if (drawn_.text) {
        for (const platform::TextLabel* label : world.findAll<platform::TextLabel>()) {
            const platform::SceneObject& object = label->object();
            if (!label->enabled() || !onScreenCanvas(object) ||
                !platform::shownThroughViews(object))
                continue;
            const std::optional<platform::Rect> box = drawn_.text(*label);
            if (!box) continue;
            const platform::UiView* view = viewAbove(object);
            texts.push_back(
                rectMembers({{"name", object.name()},
                             {"view", view ? Json(view->object().name()) : Json(nullptr)},
                             {"text", label->text}},
                            screenToWindow(window, *box)));
        }
    }

    Json score = nullptr;
    if (const Score* s = world.findFirst<Score>()) {
        // The label's text is preferred, as it is what the player sees; the number is the
        // fallback. Both are strings, so the type stays the same for the reader.
        const auto* label = s->getComponent<platform::TextLabel>();
        score = label ? label->text : std::to_string(s->scoreValue);
    }

    Json level = nullptr;
    Json levelName = nullptr;
    Json buildings = Json::array();
    Json boxes = Json::array();
    Json swipes = nullptr;
    Json par = nullptr;
    Json result = nullptr;
    // The cast gives null both without a level and for a level of another kind; the level's
    // members then keep their null or empty values.
    if (const auto* current = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel())) {
        // Levels count from 0 in the game and from 1 in the snapshot: number 0 is reported as 1.
        level = std::int64_t{current->LevelNumber()} + 1;
        swipes = current->Swipes();
        if (const LevelInfo* info = current->Info(); info && info->Par()) par = *info->Par();
        // A result is held back until the win view is the one shown, so the stars are not reported
        // ahead of the screen that presents them.
        if (const auto& r = current->Result(); r && shownView == "WinView")
            result = {{"stars", r->stars ? Json(*r->stars) : Json(nullptr)},
                      {"best", r->best ? Json(*r->best) : Json(nullptr)},
                      {"newBest", r->newBest}};
        const LevelDescription* file = levelFiles_.current();
        if (file) levelName = file->name;
        const Grid* grid = current->board();
        // The board learns its cells when the level starts; before that no cell is known,
        // but its buildings already stand where the level file puts them.
        if (grid && file && !grid->GridUnits().empty()) buildings = describeBuildings(*grid, *file);
        // Needs neither the level file nor known cells, so boxes can be reported while "buildings"
        // is still empty.
        if (grid && drawn_.shapes) boxes = buildingBoxes(*grid, window);
    }

    Json state{{"view", shownView},      {"views", views},
               {"buttons", buttons},     {"texts", texts},
               {"score", score},         {"level", level},
               {"levelName", levelName}, {"moving", movePlaying(world)},
               {"swipes", swipes},       {"par", par},
               {"buildings", buildings}, {"buildingBoxes", boxes}};
    if (!result.is_null()) {
        state["stars"] = result["stars"];
        state["best"] = result["best"];
        state["newBest"] = result["newBest"];
    }
    // The window the state was taken in, so that a reader knows a resize has been laid out.
    state["window"] = {{"width", window.windowWidth}, {"height", window.windowHeight}};
    // Written last, so a member of `extra` replaces a snapshot member of the same name.
    for (const auto& [key, value] : extra.items())
        state[key] = value;
    return state;
}

// Collects the floors of each building into one group, has the callback measure all groups in one
// call, and matches the answers to the buildings by index. Empty handles are skipped before either
// list grows, which keeps `bottoms` and `groups` in step.
Json AutomationState::buildingBoxes(const Grid& grid, const WindowMetrics& window) const {
    std::vector<const Building*> bottoms;
    std::vector<std::vector<const platform::SceneObject*>> groups;
    for (const auto& handle : grid.Buildings()) {
        const Building* bottom = handle.get();
        if (!bottom) continue;
        bottoms.push_back(bottom);
        std::vector<const platform::SceneObject*>& floors = groups.emplace_back();
        Building::ForEachFloorUp(
            *bottom, [&floors](const Building& floor) { floors.push_back(&floor.object()); });
    }
    const std::vector<std::optional<platform::Rect>> drawn = drawn_.shapes(groups);
    const bool cellsKnown = !grid.GridUnits().empty();
    Json boxes = Json::array();
    // Bounded by both lists, so a shorter answer from the callback leaves buildings out instead of
    // reading past its end.
    for (std::size_t i = 0; i < bottoms.size() && i < drawn.size(); ++i) {
        if (!drawn[i]) continue;
        Json entry = Json::object();
        // Until the board has its cells the index means nothing yet, so the box goes out without a
        // "cell".
        if (cellsKnown)
            entry["cell"] =
                Json::array({bottoms[i]->buildingIndex.row, bottoms[i]->buildingIndex.column});
        boxes.push_back(rectMembers(std::move(entry), screenToWindow(window, *drawn[i])));
    }
    return boxes;
}

// The frame number is left out of the comparison, as it would make each frame look new. The window
// size and `extra` are part of it, so a resize alone produces a line.
std::optional<std::string> AutomationState::lineIfChanged(const WindowMetrics& window,
                                                          std::uint64_t frame, const Json& extra) {
    Json state = capture(window, extra);
    // Comparing text works because the members are inserted in a fixed order, which ordered_json
    // keeps.
    std::string compared = state.dump();
    if (compared == lastCompared_) return std::nullopt;
    lastCompared_ = std::move(compared);
    // The frame goes in first so that it leads the line; the state's values can be moved out,
    // since the text to compare with next time is already stored.
    Json line{{"frame", frame}};
    for (auto& [key, value] : state.items())
        line[key] = std::move(value);
    return line.dump();
}
