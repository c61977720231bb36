/*
 * Turns each of the level manager's three notifications into one line of text and passes it to
 * Show, which writes it to the label and the log. It listens only between onEnable and onDisable.
 */
#include "level/demo/LevelManagerListener.h"

#include <utility>

#include "level/LevelManager.h"
#include "platform/Log.h"

namespace Brevant::GameManager::Demo {

using Level::LevelManager;

// The events are static members of the manager, so this works whether or not a manager exists yet.
void LevelManagerListener::onEnable() {
    LevelManager::OnLevelReady.add(this, &LevelManagerListener::ShowStart);
    LevelManager::OnLevelStart.add(this, &LevelManagerListener::ShowInGame);
    LevelManager::OnLevelFinish.add(this, &LevelManagerListener::ShowFinish);
}

// Must mirror onEnable exactly: the events outlive this component, and an entry left behind would
// still point to it.
void LevelManagerListener::onDisable() {
    LevelManager::OnLevelReady.remove(this, &LevelManagerListener::ShowStart);
    LevelManager::OnLevelStart.remove(this, &LevelManagerListener::ShowInGame);
    LevelManager::OnLevelFinish.remove(this, &LevelManagerListener::ShowFinish);
}

void LevelManagerListener::ShowStart() {
    Show("Ready");
}

void LevelManagerListener::ShowInGame() {
    Show("InGame");
}

void LevelManagerListener::ShowFinish(const Level::LevelData& data) {
    Show(data.ToString());
}

void LevelManagerListener::Show(std::string line) {
    platform::TextLabel* label = text.get();
    if (!label) {
        platform::Log::info(line);
        return;
    }
    // The line is moved into the label, so the log call below has to read the label's text instead
    // of the emptied parameter.
    label->text = std::move(line);
    platform::Log::info(label->text);
}

}  // namespace Brevant::GameManager::Demo
