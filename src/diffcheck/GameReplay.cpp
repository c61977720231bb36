#include "diffcheck/GameReplay.h"

#include <functional>
#include <stdexcept>

#include "analytics/Quillmark.h"
#include "board/BoardNotation.h"
#include "board/GlobalValues.h"
#include "board/Grid.h"
#include "board/LevelTemplates.h"
#include "level/GameTypes.h"
#include "level/LevelManager.h"
#include "level/TowerStackingLevel.h"
#include "level/TowerStackingLevelConfig.h"
#include "platform/Reflection.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "presentation/Notifier.h"
#include "presentation/Score.h"
#include "turn/CommandHandler.h"

namespace diffcheck {
namespace {

using Brevant::Analytics::Scripts::Quillmark;
using Brevant::GameManager::Level::LevelData;
using Brevant::GameManager::Level::LevelManager;
using LevelConfigs::TowerStackingLevelConfig;

// As `skystack sim` plays.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFramesToSettle = 60 * 60 * 10;
constexpr float kStrokePixels = 200.0f;
constexpr const char* kTemplateConfig = "stacking/01-first-steps";

platform::Vec2 strokeOf(model::Direction direction) {
    switch (direction) {
        case model::Direction::Right:
            return {kStrokePixels, 0.0f};
        case model::Direction::Left:
            return {-kStrokePixels, 0.0f};
        case model::Direction::Up:
            return {0.0f, kStrokePixels};  // screen y grows upward
        case model::Direction::Down:
            return {0.0f, -kStrokePixels};
    }
    return {};
}

bool restingForNextSwipe() {
    CommandHandler& queue = CommandHandler::Instance();
    if (queue.waitingCommands() > 0) return false;
    for (const auto& sequence : queue.registeredTweens()) {
        if (sequence.isPlaying()) return false;
    }
    return true;
}

}  // namespace

struct GameReplay::Game : platform::Trackable {
    LevelDescription level;
    std::shared_ptr<platform::IntStore> previousStore;
    bool previousAnalyticsToFile = true;
    std::shared_ptr<platform::ContentLibrary> library;
    std::unique_ptr<platform::World> world;
    platform::Handle<Grid> grid;
    std::vector<std::string> notices;
    int readies = 0;
    int starts = 0;
    bool ended = false;
    bool finished = false;

    void onNotice(platform::Vec3, const std::string& message) { notices.push_back(message); }
    void onReady() {
        if (++readies > 1) return;
        auto* played = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
        if (Grid* board = played ? played->board() : nullptr) {
            grid = board;
            board->OnNoMoreMergeAvailable.add(this, &Game::onEnd);
        }
    }
    void onStart() { ++starts; }
    void onFinish(const LevelData&) { finished = true; }
    void onEnd() { ended = true; }

    void runUntil(const std::function<bool()>& done, const char* what) {
        if (!world->runUntil(done, kFrame, kMaxFramesToSettle))
            throw std::runtime_error(std::string("the game timed out waiting for ") + what);
    }

    void tapShownButton() {
        for (platform::UiButton* button : world->ui().buttons()) {
            const std::optional<platform::Vec2> center = button->screenCenter();
            if (!button->acceptsTaps() || !center) continue;
            world->touch().queueFingerDown(0, *center);
            world->touch().queueFingerUp(0, *center);
            world->runFrame(kFrame);
            return;
        }
        throw std::runtime_error("the game shows no button to tap");
    }

    GameState report() {
        GameState state;
        Grid* board = grid.get();
        if (!board) throw std::runtime_error("the game's board is gone");
        state.rows = describeBoard(*board, level, false);
        const Score* score = world->findFirst<Score>();
        state.score = score ? score->scoreValue : 0;
        state.notices = std::exchange(notices, {});
        state.ended = ended;
        state.finished = finished;
        return state;
    }
};

std::shared_ptr<platform::ContentLibrary> gameLibrary(const std::filesystem::path& content) {
    auto library = std::make_shared<platform::ContentLibrary>(content);
    addLevelTemplates(*library);
    return library;
}

GameReplay::GameReplay(const LevelDescription& level,
                       std::shared_ptr<platform::ContentLibrary> library, std::uint64_t seed)
    : game_(std::make_unique<Game>()) {
    Game& g = *game_;
    g.level = level;
    registerGameTypes(platform::TypeRegistry::global());
    g.previousStore = platform::sharedCurrentStore();
    platform::setCurrentStore(std::make_shared<platform::MemoryStore>());
    g.previousAnalyticsToFile = Quillmark::FileOutputEnabled();
    Quillmark::SetFileOutputEnabled(false);

    g.library = std::move(library);
    g.world = std::make_unique<platform::World>();
    g.world->random().seed(seed);
    g.world->tweens().seed(seed);
    g.world->setSceneSource(g.library);

    const auto shipped = std::dynamic_pointer_cast<const TowerStackingLevelConfig>(
        g.library->loadAsset(kTemplateConfig));
    if (!shipped)
        throw std::runtime_error(std::string("the asset ") + kTemplateConfig +
                                 " is not a stacking level");
    auto config = std::make_shared<TowerStackingLevelConfig>(*shipped);
    config->gridPrefab = platform::Prefab<Grid>(compileLevel(level, *g.library));
    config->setAssetName(level.source);

    Notifier::Notified.add(&g, &Game::onNotice);
    LevelManager::OnLevelReady.add(&g, &Game::onReady);
    LevelManager::OnLevelStart.add(&g, &Game::onStart);
    LevelManager::OnLevelFinish.add(&g, &Game::onFinish);
    g.world->loadScene("Boot");
    LevelManager* manager = LevelManager::Instance();
    if (!manager) throw std::runtime_error("the boot scene has no level manager");
    manager->levelsConfigs = Brevant::GameManager::Level::LevelConfigList{config};

    g.runUntil([&g] { return g.readies > 0; }, "the level to be ready");
    g.tapShownButton();
    g.runUntil([&g] { return g.starts > 0; }, "the level to start");
    if (!g.grid) throw std::runtime_error("the started level has no board");
}

GameReplay::~GameReplay() {
    Game& g = *game_;
    g.world.reset();
    Quillmark::Flush();
    Quillmark::SetFileOutputEnabled(g.previousAnalyticsToFile);
    platform::setCurrentStore(g.previousStore);
}

GameState GameReplay::state() {
    return game_->report();
}

GameState GameReplay::swipe(model::Direction direction) {
    Game& g = *game_;
    platform::World& world = *g.world;
    g.runUntil(restingForNextSwipe, "the board to come to rest");
    const platform::Vec2 start = world.screen().size() * 0.5f;
    world.touch().queueFingerDown(0, start);
    world.runFrame(kFrame);
    world.touch().queueFingerUp(0, start + strokeOf(direction));
    world.runFrame(kFrame);
    g.runUntil(restingForNextSwipe, "the board to come to rest");
    return g.report();
}

GameState GameReplay::settle() {
    Game& g = *game_;
    g.runUntil(
        [&g] {
            return CommandHandler::Instance().waitingCommands() == 0 &&
                   !g.world->tweens().anyPlaying();
        },
        "the game to come to rest");
    return g.report();
}

float GameReplay::buildingMovementTime() const {
    return GlobalValues::Instance().buildingMovementTime;
}

}  // namespace diffcheck
