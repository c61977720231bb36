#pragma once

// Forwards the level lifecycle to the analytics SDK: a game-started call when a level
// starts, and a game-finished call when one finishes, preceded by a custom event when the
// finish was a retry; and a custom event for every undo of a swipe. It only listens to the level
// manager's class-wide notifications, while it is enabled; nothing calls it.
//
// Level numbers go out as stored, 0-based, in decimal. When it is created it checks that
// the scene holds a game manager and the SDK's component; the first one missing is a
// set-up error.

#include <stdexcept>

#include "analytics/Quillmark.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace Brevant::Analytics::Scripts {

// A set-up fault of the scene the analytics manager stands in.
class AnalyticsSetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AnalyticsManager : public platform::Component {
protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void HandleErrors() const;
    void SendStartEvent();
    void SendFinishEvent(const GameManager::Level::LevelData& levelData);
    void SendUndoEvent();

    // Found at creation, for the set-up test only.
    platform::Handle<GameManager::GameManager> _gameManager;
    platform::Handle<Quillmark> _analyticsSdk;
};

}  // namespace Brevant::Analytics::Scripts
