#pragma once

// The game's entry point and the public face of the level framework: one scene component
// that survives scene loads, boots the level manager before its first frame, optionally
// starts every level as soon as it is ready, and offers class-wide operations to the views
// and to any control bound to them.
//
// The first game manager created registers itself and keeps its object (with everything
// under it, such as the level manager) across scene loads; a later one destroys its own
// object and takes no part (it neither listens nor boots). The class-wide operations
// forward to the live level manager; with none they log a warning and do nothing.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace Brevant::GameManager {

class GameManager : public platform::Component {
public:
    // Ask for a start every time a level is announced ready.
    bool startLevelOnAwake = false;

    // Asks the level manager to start a level as soon as one is ready.
    static void StartLevel();
    // Builds the level for the stored level number; the game manager calls it once, before
    // its first frame.
    static void InitializeLevelManager();
    static void Skip();
    static void Retry();
    static void ForceWin();
    static void ForceLose();
    static void ForceFinish();
    // The stored total score, read anew on every call.
    static std::int32_t TotalScore();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

private:
    void LevelReady();
    bool IsRegistered() const { return _instance.get() == this; }

    static inline platform::Handle<GameManager> _instance;
};

}  // namespace Brevant::GameManager
