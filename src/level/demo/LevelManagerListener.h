#pragma once

// Mirrors the level manager's notifications in a text label and in the engine's log:
// "Ready" when a level is ready, "InGame" when it starts, the result when it finishes.

#include <string>

#include "level/LevelData.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/TextLabel.h"

namespace Brevant::GameManager::Demo {

class LevelManagerListener : public platform::Component {
public:
    // Where the lines are shown; without a label they still go to the log.
    platform::Handle<platform::TextLabel> text;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void ShowStart();
    void ShowInGame();
    void ShowFinish(const Level::LevelData& data);
    void Show(std::string line);
};

}  // namespace Brevant::GameManager::Demo
