#pragma once

// The level lifecycle: picks the configuration for the player's level number, builds the
// level (after loading its scene when it names another one), announces it ready, starts
// it on request, receives its result, stores the progress and announces the finish.
// One manager per run; the game manager is the only caller of its operations.
//
// States, from the flags: Idle (nothing ready or running; the finished level may still be
// current), Loading (a creation waits for its scene), Ready (built and announced, not
// started), Running (started, not finished).
//
// Where the lifecycle leaves room, the manager takes the safe side:
// - A start request that arrives while a level's scene is loading waits for that load: the
//   level on its way starts once it is ready; no second creation begins. Initialize() during
//   such a load, and Skip() or Retry() (there is no current level then), warn and do nothing.
// - Skip, Retry and the forced finishes with no current level log a warning and do nothing.
// - Nothing ever uses a destroyed level: CurrentLevel is a liveness handle, and a creation
//   lets go of the level it replaces at once (the manager stops listening to it, forgets it
//   and is no longer Ready or Running), so a level whose scene is still loading is never
//   mistaken for the ready one. A level that vanishes by other means reads as no level.
// - A start request made while a level is being started (from an OnLevelStart listener) is
//   ignored like one made while it runs, and a level that finishes while it is being
//   started is not taken for running afterwards.
// - A listener of OnLevelFinish that builds the next level (through Skip or Retry) keeps
//   that level's readiness: the finish lowers the flags only while the finished level is
//   still the current one.
// - A scene that cannot be loaded is an error that names it; the current level, the flags
//   and the picked configuration stay as they were (the load is asked for before anything
//   is destroyed). A failed pick likewise changes nothing. In both cases a start request
//   that queued itself before creating stays queued until some level is announced ready.
// - No configuration list at all is reported as "Assign some levels" by the pick itself,
//   before it needs the list. In content, `levelsConfigs` left out or null is no list;
//   `[]` is an empty list ("No levels to load"); a null entry is an empty entry.
// - A negative stored level number picks as level 0; a negative
//   minimumLevelToLoadAfterFirstFinish draws past the end of the list from index 0.
// - The stored total score and level number saturate at the 32-bit limits.
// Errors are thrown as LevelManagerError with the message alone; the engine's hook
// boundary writes them to the log.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "level/BaseLevel.h"
#include "level/BaseLevelConfig.h"
#include "level/LevelData.h"
#include "level/LevelFinishStatus.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/SceneLoad.h"
#include "platform/Template.h"

namespace Brevant::GameManager::Level {

// A set-up fault of the level list or of a level's configuration.
class LevelManagerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using LevelConfigList = std::vector<platform::AssetRef<BaseLevelConfig>>;

class LevelManager : public platform::Component {
public:
    // Class-wide notifications: listeners may subscribe before any manager exists.
    static inline platform::Event<const LevelData&> OnLevelFinish;
    static inline platform::Event<> OnLevelStart;
    static inline platform::Event<> OnLevelReady;
    static inline platform::Event<float> OnSceneChangeProgressChanged;

    // First list index drawn from at random once the player has passed the end of the list.
    std::int32_t minimumLevelToLoadAfterFirstFinish = 2;
    // The level configurations in play order; an entry may be empty. No value: no list.
    std::optional<LevelConfigList> levelsConfigs;

    // The one live manager, or nullptr.
    static LevelManager* Instance() { return _instance.get(); }
    // The level built last, until the next creation replaces it; nullptr when there is none
    // or it has been destroyed.
    static BaseLevel* CurrentLevel() { return _currentLevel.get(); }
    static void SetCurrentLevel(BaseLevel* level) { _currentLevel = level; }
    // The current level's configuration, or nullptr.
    static const BaseLevelConfig* CurrentLevelConfig();
    // The stored level number; writing it writes the store.
    static std::int32_t PlayerLevel();
    static void SetPlayerLevel(std::int32_t value);

    // Builds the level for the stored level number.
    void Initialize();
    // Nothing while a level runs or a start waits; the ready level starts now; otherwise a
    // level is built and starts as soon as it is ready.
    void StartLevelWheneverReady();
    // Finishes the current level as won, then builds the next one.
    void Skip();
    // Finishes the current level so that it counts nothing, then builds one for the same number.
    void Retry();
    void ForceWin();
    void ForceLose();
    // Finishes now and lets the level judge its own result.
    void ForceFinish();

    // The state, for tools and tests.
    bool LevelIsReady() const { return _levelIsReady; }
    bool LevelStarted() const { return levelStarted; }
    bool LevelQueuedForStart() const { return levelQueuedForStart; }
    // A creation waits for its scene.
    bool WaitingForScene() const { return _waitingForScene; }
    const platform::AssetRef<BaseLevelConfig>& PickedConfig() const { return _pickedConfig; }

protected:
    void onCreate() override;

private:
    void HandleErrors() const;
    platform::AssetRef<BaseLevelConfig> GetLevelConfigToLoad() const;
    void CreateNewLevel();
    void CreateLevelWithPrefab();
    void CreateLevelWithScene(platform::SceneLoad load);
    // One end-of-frame step of the progress routine; false once the load is done.
    static bool SceneLoadingBehavior(const platform::SceneLoadState& load);
    void InitializeLevelAfterSceneLoad(platform::SceneLoadState& load);
    void CreateAndInitializeLevel();
    void BroadcastLevelReady();
    void StartLevelNow();
    void SubscribeToLevel();
    void UnSubscribeFromLevel();
    void Started();
    void FinishLevel(const LevelData& levelData);
    void FinishLevelBehaviour(const LevelData& levelData);
    static void UpdateScore(std::int32_t score);
    static void IncreasePlayerLevel();

    // Destroys the current level's object and lets go of it.
    void ReleaseCurrentLevel();
    // Forgets a ready or running level whose object has gone without the manager's doing.
    void ForgetVanishedLevel();
    // The current level, or nullptr after a warning that `operation` does nothing.
    BaseLevel* LevelFor(const char* operation) const;

    static inline platform::Handle<LevelManager> _instance;
    static inline platform::Handle<BaseLevel> _currentLevel;
    static inline platform::SceneLoad AsyncOperationBasedOnCurrentLevelScene;

    bool _levelIsReady = false;
    platform::AssetRef<BaseLevelConfig> _pickedConfig;
    bool levelStarted = false;
    bool levelQueuedForStart = false;
    bool _levelStarting = false;
    bool _waitingForScene = false;
};

}  // namespace Brevant::GameManager::Level
