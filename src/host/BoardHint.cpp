#include "host/BoardHint.h"

#include "board/Grid.h"
#include "host/HintArrow.h"
#include "level/LevelManager.h"
#include "level/TowerStackingLevel.h"
#include "model/LiveHint.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/StateDrivenCamera.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "util/SameColour.h"

namespace host {
namespace {

using Brevant::GameManager::Level::LevelManager;

constexpr const char* kArrowTemplate = "effects/HintArrow";
constexpr const char* kMessageTemplate = "ui/HintMessage";
constexpr const char* kCanvas = "MasterCanvas";
constexpr const char* kSafeArea = "SafeArea";

platform::Prefab<> optionalTemplate(platform::ContentLibrary& content, const char* name) {
    try {
        return platform::Prefab<>(content.loadTemplate(name));
    } catch (const platform::ContentError& e) {
        platform::Log::warning(std::string("The hint shows without its template ") + name + ": " +
                               e.what());
        return {};
    }
}

Grid* playedBoard() {
    const LevelManager* manager = LevelManager::Instance();
    const auto* level = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    Grid* grid = level ? level->board() : nullptr;
    if (!manager || !manager->LevelStarted() || !grid || !grid->TakesMoves() ||
        grid->GridUnits().empty())
        return nullptr;
    return grid;
}

const char* wordOf(Direction direction) {
    switch (direction) {
        case Direction::RIGHT:
            return "right";
        case Direction::LEFT:
            return "left";
        case Direction::UP:
            return "up";
        case Direction::DOWN:
            return "down";
    }
    return "?";
}

// The way the player looks at the board: through the live camera, as the renderer draws.
std::optional<platform::Vec3> viewForward(const platform::World& world, const Grid& grid) {
    const platform::VirtualCamera* camera = platform::StateDrivenCamera::liveCameraIn(world);
    if (!camera) camera = grid.stageCamera();
    if (!camera) return std::nullopt;
    return camera->transform().rotation() * platform::Vec3::forward();
}

platform::SceneObject* messageParent(platform::World& world) {
    platform::UiCanvas* canvas = world.ui().findCanvas(kCanvas);
    if (!canvas) return nullptr;
    platform::SceneObject& root = canvas->object();
    for (const auto& child : root.children()) {
        if (child->name() == kSafeArea) return child.get();
    }
    return &root;
}

}  // namespace

bool boardHasMergeLeft(const Grid& grid) {
    std::vector<platform::Color> colours;
    for (const auto& handle : grid.Buildings()) {
        const Building* building = handle.get();
        if (!building) continue;
        for (const platform::Color& seen : colours) {
            if (sameColour(seen, building->color)) return true;
        }
        colours.push_back(building->color);
    }
    return false;
}

BoardHint::BoardHint(platform::World& world, platform::ContentLibrary& content)
    : world_(&world),
      arrowLook_(optionalTemplate(content, kArrowTemplate)),
      messageLook_(optionalTemplate(content, kMessageTemplate)) {}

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
    if (!grid) return false;
    if (!boardHasMergeLeft(*grid)) return false;
    std::vector<Spot> spots = spotsOf(*grid);
    hide();
    const model::LiveHint hint = model::hintForLiveBoard(*grid);
    std::string text;
    switch (hint.kind) {
        case model::LiveHint::Kind::Swipe: {
            const Direction swipe = fromModel(hint.direction);
            kind_ = std::string(1, letterOf(swipe));
            text = std::string("Swipe ") + wordOf(swipe) + ": " + std::to_string(hint.swipesToEnd) +
                   (hint.swipesToEnd == 1 ? " swipe" : " swipes") + " to the end";
            if (arrowLook_)
                arrow_ = &showHintArrow(*world_, arrowLook_,
                                        placeHintArrow(*grid, swipe, viewForward(*world_, *grid)),
                                        kHintSeconds);
            break;
        }
        case model::LiveHint::Kind::NoEnding:
            kind_ = "noEnding";
            text = "No swipe can end the level: R to try again";
            break;
        case model::LiveHint::Kind::TooFar:
            kind_ = "tooLarge";
            text = "This board is too large for a hint";
            break;
    }
    if (platform::SceneObject* parent = messageLook_ ? messageParent(*world_) : nullptr) {
        platform::SceneObject& message = world_->instantiate(messageLook_.root(), parent);
        if (auto* label = message.getComponentInChildren<platform::TextLabel>()) label->text = text;
        world_->destroy(message, kHintSeconds);
        message_ = &message;
    }
    grid_ = grid;
    spots_ = std::move(spots);
    return true;
}

void BoardHint::update() {
    if (kind_.empty()) return;
    if (!arrow_ && !message_) {
        kind_.clear();  // its time is up
        return;
    }
    const Grid* grid = playedBoard();
    if (!grid || grid != grid_.get() || spotsOf(*grid) != spots_) hide();
}

std::optional<std::string> BoardHint::shown() const {
    if (kind_.empty() || (!arrow_ && !message_)) return std::nullopt;
    return kind_;
}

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
