#include "host/OneOffBoard.h"

#include <filesystem>
#include <stdexcept>

#include "host/LevelFiles.h"
#include "level/GameManager.h"
#include "platform/Store.h"
#include "stacking/BestSwipes.h"

namespace host {
namespace {

using Brevant::GameManager::GameManager;
using Brevant::GameManager::Level::LevelConfigList;
using Brevant::GameManager::Level::LevelManager;

// The player's store as a board outside the list sees it: every value reads as it stands,
// and only the board's own best is written; the level number, the total score and every
// other best stay as they are, whatever the level flow does when the board ends.
class BestOnly final : public platform::IntStore {
public:
    BestOnly(std::shared_ptr<platform::IntStore> player, std::string key)
        : player_(std::move(player)), key_(std::move(key)) {}
    std::optional<std::int32_t> find(std::string_view key) const override {
        return player_->find(key);
    }
    void set(std::string_view key, std::int32_t value) override {
        if (!key_.empty() && key == key_) player_->set(key, value);
    }
    void remove(std::string_view key) override {
        if (!key_.empty() && key == key_) player_->remove(key);
    }

private:
    std::shared_ptr<platform::IntStore> player_;
    std::string key_;
};

}  // namespace

OneOffBoard::OneOffBoard(platform::ContentLibrary& library) : library_(&library) {
    LevelManager::OnLevelReady.add(this, &OneOffBoard::onLevelReady);
    LevelManager::OnLevelFinish.add(this, &OneOffBoard::onLevelFinish);
}

OneOffBoard::~OneOffBoard() {
    LevelManager::OnLevelReady.remove(this, &OneOffBoard::onLevelReady);
    LevelManager::OnLevelFinish.remove(this, &OneOffBoard::onLevelFinish);
    backToList();
}

void OneOffBoard::play(LevelDescription level, OneOffKind kind, const std::string& title) {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) throw std::runtime_error("there is no level manager to play the board");
    // A board whose level has a name keeps its best under it, as a level file's does.
    const std::string name = std::filesystem::path(level.source).stem().string();
    const std::string best = name.empty() ? "" : BestSwipes::KeyOf(name);
    auto config = describedLevelConfig(*library_, level, title);  // before anything changes

    if (!list_) {
        list_ = manager->levelsConfigs.value_or(LevelConfigList{});
        store_ = platform::sharedCurrentStore();
    }
    platform::setCurrentStore(std::make_shared<BestOnly>(store_, best));
    manager->levelsConfigs = LevelConfigList{config};
    config_ = std::move(config);
    shown_ = std::move(level);
    shownKind_ = kind;
    // At boot the level flow builds its first level from the list on its first frame.
    if (LevelManager::CurrentLevel() || manager->LevelIsReady()) {
        manager->Initialize();
        GameManager::StartLevel();
    }
}

void OneOffBoard::onLevelReady() {
    if (config_ && LevelManager::CurrentLevelConfig() == config_.get()) return;
    shown_.reset();
    shownKind_.reset();
    if (!list_) config_.reset();
}

void OneOffBoard::onLevelFinish(const Brevant::GameManager::Level::LevelData& data) {
    // A retry plays the board again; a win or a skip is its end.
    if (data.WinStatus && config_ && LevelManager::CurrentLevelConfig() == config_.get())
        backToList();
}

void OneOffBoard::backToList() {
    if (!list_) return;
    if (LevelManager* manager = LevelManager::Instance())
        manager->levelsConfigs = std::move(*list_);
    list_.reset();
    platform::setCurrentStore(std::move(store_));
    store_.reset();
}

}  // namespace host
