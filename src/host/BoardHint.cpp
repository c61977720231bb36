/*
 * Turns the verdict of a BoardSearch into an arrow and a message in the world, and takes them down
 * again. A request is only the search's position count, kept until update() finds a verdict for
 * that same count or sees that the count has moved on. Presenting a verdict also records the board
 * and its spots, and later updates compare these with the live board to decide whether the hint
 * still fits. Since show() runs update() itself, a verdict already known appears within that call.
 */
#include "host/BoardHint.h"

#include "board/Grid.h"
#include "host/HintArrow.h"
#include "host/LivePosition.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"

namespace host {
namespace {

constexpr const char* kArrowTemplate = "effects/HintArrow";
constexpr const char* kMessageTemplate = "ui/HintMessage";
constexpr const char* kCanvas = "MasterCanvas";
constexpr const char* kSafeArea = "SafeArea";
constexpr const char* kViews = "Views";

// A ContentError becomes an empty prefab, which present() tests before it makes anything, so a
// missing look costs only its own part of the hint. Other exceptions pass through to the
// constructor's caller.
platform::Prefab<> optionalTemplate(platform::ContentLibrary& content, const char* name) {
    try {
        return platform::Prefab<>(content.loadTemplate(name));
    } catch (const platform::ContentError& e) {
        platform::Log::warning(std::string("The hint shows without its template ") + name + ": " +
                               e.what());
        return {};
    }
}

platform::SceneObject* messageParent(platform::World& world) {
    platform::UiCanvas* canvas = world.ui().findCanvas(kCanvas);
    if (!canvas) return nullptr;
    // Beside the views, in their column when the canvas has one: in landscape that keeps
    // the line off the board.
    platform::SceneObject* parent = &canvas->object();
    // Each name is sought among the children of the parent found so far. A name that is missing
    // leaves the parent as it was, so without a SafeArea the Views column is sought directly under
    // the canvas.
    for (const char* name : {kSafeArea, kViews}) {
        for (const auto& child : parent->children()) {
            if (child->name() != name) continue;
            parent = child.get();
            break;
        }
    }
    return parent;
}

}  // namespace

BoardHint::BoardHint(platform::World& world, platform::ContentLibrary& content,
                     const BoardSearch& search)
    : world_(&world),
      search_(&search),
      arrowLook_(optionalTemplate(content, kArrowTemplate)),
      messageLook_(optionalTemplate(content, kMessageTemplate)) {}

// Keeps the order of Grid::Buildings(), and the comparison in update() minds that order. A handle
// whose building is gone adds no spot.
std::vector<BoardHint::Spot> BoardHint::spotsOf(const Grid& grid) {
    std::vector<Spot> spots;
    for (const auto& handle : grid.Buildings()) {
        if (const Building* building = handle.get())
            spots.push_back({building->buildingIndex, building->color});
    }
    return spots;
}

bool BoardHint::show() {
    Grid* grid = playedBoard();
    if (!grid || !grid->AnyMergesAvailable()) return false;
    asked_ = search_->positionCount();
    update();
    return true;
}

void BoardHint::present(Grid& grid, const BoardVerdict& verdict) {
    std::vector<Spot> spots = spotsOf(grid);
    // Clears the members of the hint before, so grid_, spots_ and kind_ must be filled in after
    // it.
    hide();
    std::string text;
    switch (verdict.kind) {
        case BoardVerdict::Kind::Swipe: {
            const Direction swipe = verdict.direction;
            kind_ = std::string(1, letterOf(swipe));
            // A verdict of Right with 1 swipe left reads "Swipe right: 1 swipe to the end", and
            // kind_ is then "R".
            text = "Swipe " + std::string(wordOf(swipe)) + ": " +
                   std::to_string(verdict.swipesToEnd) +
                   (verdict.swipesToEnd == 1 ? " swipe" : " swipes") + " to the end";
            if (arrowLook_)
                arrow_ = &showHintArrow(*world_, arrowLook_,
                                        placeHintArrow(grid, swipe, viewForwardOver(*world_, grid)),
                                        kHintSeconds);
            break;
        }
        case BoardVerdict::Kind::NoEnding:
            kind_ = "noEnding";
            text = "No way to finish from here";
            break;
        case BoardVerdict::Kind::TooFar:
            kind_ = "tooLarge";
            text = "This board is too large for a hint";
            break;
    }
    if (platform::SceneObject* parent = messageLook_ ? messageParent(*world_) : nullptr) {
        platform::SceneObject& message = world_->instantiate(messageLook_.root(), parent);
        if (auto* label = message.getComponentInChildren<platform::TextLabel>()) label->text = text;
        // A delayed destroy: the message takes itself down after kHintSeconds, and the emptied
        // handle is how update() learns that the time is up.
        world_->destroy(message, kHintSeconds);
        message_ = &message;
    }
    grid_ = &grid;
    spots_ = std::move(spots);
    verdict_ = verdict;
}

void BoardHint::update() {
    if (asked_) {
        Grid* grid = playedBoard();
        if (!grid || search_->positionCount() != *asked_) {
            asked_.reset();  // the board moved on before its search was over
        } else if (const auto& verdict = search_->verdict(); verdict && search_->board() == grid) {
            asked_.reset();
            present(*grid, *verdict);
            return;
        }
    }
    if (kind_.empty()) return;
    // A verdict without a swipe never has an arrow, so the hint counts as over only when both
    // handles are empty.
    if (!arrow_ && !message_) {
        kind_.clear();  // its time is up
        return;
    }
    const Grid* grid = playedBoard();
    // The board itself is compared as well as its spots, because a rebuilt level can have the same
    // buildings in the same cells.
    if (!grid || grid != grid_.get() || spotsOf(*grid) != spots_) hide();
}

std::optional<std::string> BoardHint::shown() const {
    // The objects can expire before the next update() clears kind_, so kind_ alone does not prove
    // that a hint shows.
    if (kind_.empty() || (!arrow_ && !message_)) return std::nullopt;
    return kind_;
}

std::optional<BoardVerdict> BoardHint::shownVerdict() const {
    if (!shown()) return std::nullopt;
    return verdict_;
}

// Leaves asked_ alone, so a request still waiting for its search outlives the hint taken down
// here.
void BoardHint::hide() {
    if (platform::SceneObject* arrow = arrow_.get()) world_->destroy(*arrow);
    if (platform::SceneObject* message = message_.get()) world_->destroy(*message);
    arrow_ = {};
    message_ = {};
    grid_ = {};
    spots_.clear();
    kind_.clear();
}

}  // namespace host
