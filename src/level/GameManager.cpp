/*
 * Keeps one registered game manager and passes the class-wide operations on to the live level
 * manager. The registered one listens for OnLevelReady while enabled and builds the first level
 * from onStart; each ready announcement then leads back through LevelReady to StartLevel if
 * automatic starting is on.
 */
#include "level/GameManager.h"

#include <string>

#include "level/GameManagementPlayerPrefs.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Brevant::GameManager {
namespace {

using Level::LevelManager;

// The live level manager, or nullptr after a warning that `operation` does nothing.
LevelManager* levelManagerFor(const char* operation) {
    // Looked up on each call and not kept, so an operation acts on the manager that is live at
    // that moment.
    LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        platform::Log::warning(std::string("There is no level manager: ") + operation +
                               " does nothing");
    }
    return manager;
}

}  // namespace

void GameManager::StartLevel() {
    if (LevelManager* manager = levelManagerFor("StartLevel")) manager->StartLevelWheneverReady();
}

void GameManager::InitializeLevelManager() {
    if (LevelManager* manager = levelManagerFor("InitializeLevelManager")) manager->Initialize();
}

void GameManager::Skip() {
    if (LevelManager* manager = levelManagerFor("Skip")) manager->Skip();
}

void GameManager::Retry() {
    if (LevelManager* manager = levelManagerFor("Retry")) manager->Retry();
}

void GameManager::ForceWin() {
    if (LevelManager* manager = levelManagerFor("ForceWin")) manager->ForceWin();
}

void GameManager::ForceLose() {
    if (LevelManager* manager = levelManagerFor("ForceLose")) manager->ForceLose();
}

void GameManager::ForceFinish() {
    if (LevelManager* manager = levelManagerFor("ForceFinish")) manager->ForceFinish();
}

std::int32_t GameManager::TotalScore() {
    return Utils::GameManagementPlayerPrefs::PlayerTotalScore();
}

void GameManager::onCreate() {
    if (GameManager* registered = _instance.get(); registered && registered != this) {
        world()->destroy(object());
        // Leaving before registration keeps IsRegistered false, which is what stops this duplicate
        // from listening in onEnable or booting in onStart.
        return;
    }
    _instance = this;
    world()->markSurvivesLoads(object());
}

void GameManager::onEnable() {
    // Listening must be in place before the level manager is initialised: a level that needs no
    // scene load is announced within that very call.
    if (IsRegistered()) LevelManager::OnLevelReady.add(this, &GameManager::LevelReady);
}

void GameManager::onDisable() {
    LevelManager::OnLevelReady.remove(this, &GameManager::LevelReady);
}

void GameManager::onStart() {
    if (IsRegistered()) InitializeLevelManager();
}

void GameManager::LevelReady() {
    // The level manager marks the level ready before raising the event, so this request starts it
    // at once instead of queueing.
    if (startLevelOnAwake) StartLevel();
}

}  // namespace Brevant::GameManager
