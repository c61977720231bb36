/*
 * Chooses a level configuration, builds the level, starts it, and records its result in the stored
 * progress. Initialize leads to CreateNewLevel, which builds at once or after a scene load; both
 * routes end by raising OnLevelReady. A start request runs the ready level or waits on that event.
 * The manager subscribes to a level only when starting it, and the level's OnFinish brings the
 * result back. The ready, started, queued and waiting flags decide what each request may do, so
 * the order in which they change matters.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>

#include "level/GameManagementPlayerPrefs.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "util/ListHelpers.h"
#include "util/SaturatingAdd.h"

namespace Brevant::GameManager::Level {
namespace {

using Prefs = Utils::GameManagementPlayerPrefs;

std::string describe(const BaseLevelConfig& config) {
    if (!config.assetName().empty()) return config.assetName();
    return platform::demangledName(typeid(config));
}

}  // namespace

const BaseLevelConfig* LevelManager::CurrentLevelConfig() {
    const BaseLevel* level = CurrentLevel();
    return level ? level->LevelConfig() : nullptr;
}

std::int32_t LevelManager::PlayerLevel() {
    return Prefs::PlayerLevel();
}

void LevelManager::SetPlayerLevel(std::int32_t value) {
    Prefs::SetPlayerLevel(value);
}

void LevelManager::onCreate() {
    // The first live manager takes the place; a later one fails the next test and destroys its own
    // object.
    if (!_instance.live()) _instance = this;
    if (_instance.get() != this) world()->destroy(object());
}

// --- creation ---------------------------------------------------------------------------

void LevelManager::Initialize() {
    // A second build during a load would leave two loads pending, each of whose completions would
    // create a level.
    if (_waitingForScene) {
        platform::Log::warning("A level's scene is still loading: Initialize waits for that level");
        return;
    }
    CreateNewLevel();
    HandleErrors();
}

void LevelManager::HandleErrors() const {
    if (!levelsConfigs) throw LevelManagerError("Assign some levels");
}

platform::AssetRef<BaseLevelConfig> LevelManager::GetLevelConfigToLoad() const {
    if (!levelsConfigs) throw LevelManagerError("Assign some levels");
    const LevelConfigList& list = *levelsConfigs;
    if (list.empty()) throw LevelManagerError("No levels to load");

    const auto n = static_cast<std::int32_t>(
        std::min<std::size_t>(list.size(), std::numeric_limits<std::int32_t>::max()));
    const std::int32_t m = minimumLevelToLoadAfterFirstFinish;
    const std::int32_t p = std::max(PlayerLevel(), 0);
    platform::AssetRef<BaseLevelConfig> picked;
    // With 5 configurations and a minimum of 2, player levels 0 to 4 take the configuration of the
    // same index, and level 5 draws with range(2, 5). A negative minimum counts as 0.
    if (m < n) {
        // In list order until the end; past it, at random from m on.
        const std::int32_t index = p <= n - 1 ? p : platform::random().range(std::max(m, 0), n);
        picked = list[static_cast<std::size_t>(index)];
    } else {
        // With the minimum at or past the list's length, every pick is random, even for player
        // level 0.
        picked = Brevant::Utils::ListHelpers::PickRandom(list);
    }
    if (!picked) throw LevelManagerError("You assigned a null element to configs");
    return picked;
}

void LevelManager::CreateNewLevel() {
    // Everything that can fail comes before the current level is let go.
    platform::AssetRef<BaseLevelConfig> picked = GetLevelConfigToLoad();
    if (!picked->yourLevelPrefab.component()) {
        throw LevelManagerError("The level configuration \"" + describe(*picked) +
                                "\" has no level template with a level on its root");
    }
    const std::string sceneName = picked->SceneName();
    // An empty scene name, or that of the active scene, needs no load, so the level is built
    // within this call.
    if (!sceneName.empty() && sceneName != world()->activeSceneName()) {
        platform::SceneLoad load;
        try {
            load = world()->loadSceneAsync(sceneName);
        } catch (const platform::ContentError&) {
            throw;  // it names the file and the place already
        } catch (const std::exception& e) {
            throw LevelManagerError("The scene \"" + sceneName +
                                    "\" of the level configuration \"" + describe(*picked) +
                                    "\" cannot be loaded: " + e.what());
        }
        // Stored as a member because the scene route needs it again when the load completes, long
        // after this function has returned.
        _pickedConfig = std::move(picked);
        CreateLevelWithScene(std::move(load));
        return;
    }
    _pickedConfig = std::move(picked);
    CreateLevelWithPrefab();
}

void LevelManager::CreateLevelWithPrefab() {
    ReleaseCurrentLevel();
    CreateAndInitializeLevel();
    BroadcastLevelReady();
}

void LevelManager::CreateLevelWithScene(platform::SceneLoad load) {
    ReleaseCurrentLevel();
    // Stays up until the load completes. Meanwhile Initialize is refused, and a start request only
    // queues.
    _waitingForScene = true;
    world()->startRoutine(*this, [load] { return SceneLoadingBehavior(*load); });
    AsyncOperationBasedOnCurrentLevelScene = load;
    load->completed.add(this, &LevelManager::InitializeLevelAfterSceneLoad);
}

bool LevelManager::SceneLoadingBehavior(const platform::SceneLoadState& load) {
    // Raised before the done test, so the last call reports its progress too.
    OnSceneChangeProgressChanged.raise(load.progress());
    return !load.isDone();
}

void LevelManager::InitializeLevelAfterSceneLoad(platform::SceneLoadState& /*load*/) {
    // Lowered first, so that an OnLevelReady listener may call Initialize, and so that a failed
    // build does not block later ones.
    _waitingForScene = false;
    CreateAndInitializeLevel();
    if (AsyncOperationBasedOnCurrentLevelScene) {
        // Must happen before the broadcast: a listener may begin another load, which replaces this
        // member, and removing afterwards would detach the handler from the new load.
        AsyncOperationBasedOnCurrentLevelScene->completed.remove(
            this, &LevelManager::InitializeLevelAfterSceneLoad);
    }
    BroadcastLevelReady();
}

void LevelManager::CreateAndInitializeLevel() {
    platform::SceneObject& levelObject =
        world()->instantiate(_pickedConfig->yourLevelPrefab.root(), &object());
    BaseLevel* level = levelObject.getComponent<BaseLevel>();
    if (!level) {
        // Removes the unusable object before throwing, so it does not stay behind in the world.
        world()->destroy(levelObject);
        throw LevelManagerError("The level template of \"" + describe(*_pickedConfig) +
                                "\" has no level on its root");
    }
    // Set before InitializeLevel runs, so the manager already points to the new level while that
    // level fills its variables and hands over its views.
    _currentLevel = level;
    level->InitializeLevel(_pickedConfig);
}

void LevelManager::BroadcastLevelReady() {
    // The flag goes up before the event because a queued StartLevelWheneverReady runs from it.
    // With the flag down, that call would see a start already queued and return without starting
    // anything.
    _levelIsReady = true;
    OnLevelReady.raise();
}

void LevelManager::ReleaseCurrentLevel() {
    if (BaseLevel* level = _currentLevel.get()) {
        // Detached before destruction, so the outgoing level can no longer report a start or
        // finish here.
        UnSubscribeFromLevel();
        if (platform::World* levelWorld = level->world()) levelWorld->destroy(level->object());
    }
    _currentLevel.reset();
    // levelQueuedForStart is deliberately not among the flags lowered: a start requested before
    // the build must still apply to the level about to be made.
    _levelIsReady = false;
    levelStarted = false;
}

void LevelManager::ForgetVanishedLevel() {
    // A level can be destroyed by something other than this manager, leaving the flags up. With
    // levelStarted still true, every later start request would be ignored.
    if ((_levelIsReady || levelStarted) && !_currentLevel.live()) {
        _levelIsReady = false;
        levelStarted = false;
    }
}

// --- starting ---------------------------------------------------------------------------

void LevelManager::StartLevelWheneverReady() {
    ForgetVanishedLevel();
    // _levelStarting covers requests made by listeners during the start itself, when levelStarted
    // is still false.
    if (levelStarted || _levelStarting) return;
    if (_levelIsReady) {
        StartLevelNow();
        return;
    }
    if (levelQueuedForStart) return;  // a start is already waiting
    // Flag and subscription come before Initialize, since a level without a scene load is
    // announced, and so started, inside that call.
    levelQueuedForStart = true;
    OnLevelReady.add(this, &LevelManager::StartLevelWheneverReady);
    if (_waitingForScene) return;  // the level on its way starts once it is ready
    Initialize();
}

void LevelManager::StartLevelNow() {
    BaseLevel* level = _currentLevel.get();
    if (!level) return;
    // Clears the flag on every way out, including an exception from a listener; otherwise no later
    // start would get through.
    struct StartingScope {
        bool& starting;
        explicit StartingScope(bool& flag) : starting(flag) { starting = true; }
        ~StartingScope() { starting = false; }
        StartingScope(const StartingScope&) = delete;
        StartingScope& operator=(const StartingScope&) = delete;
    } scope(_levelStarting);

    // Has to precede StartLevel, which raises the OnStart event that Started passes on.
    SubscribeToLevel();
    level->StartLevel();
    // Without this removal, each later level would start by itself on becoming ready.
    if (levelQueuedForStart) OnLevelReady.remove(this, &LevelManager::StartLevelWheneverReady);
    // Only now, after the OnLevelStart listeners; a level they finished is not running.
    levelStarted = _levelIsReady && _currentLevel.get() == level;
    levelQueuedForStart = false;
}

void LevelManager::SubscribeToLevel() {
    BaseLevel* level = _currentLevel.get();
    if (!level) return;
    UnSubscribeFromLevel();  // never twice
    level->OnStart.add(this, &LevelManager::Started);
    level->OnFinish.add(this, &LevelManager::FinishLevel);
}

void LevelManager::UnSubscribeFromLevel() {
    BaseLevel* level = _currentLevel.get();
    if (!level) return;
    level->OnStart.remove(this, &LevelManager::Started);
    level->OnFinish.remove(this, &LevelManager::FinishLevel);
}

void LevelManager::Started() {
    OnLevelStart.raise();
}

// --- finishing --------------------------------------------------------------------------

void LevelManager::FinishLevel(const LevelData& levelData) {
    // Added before the finish listeners run, so one that reads the total score finds this level
    // included.
    UpdateScore(levelData.Score);
    FinishLevelBehaviour(levelData);
}

void LevelManager::FinishLevelBehaviour(const LevelData& levelData) {
    if (!_levelIsReady) return;  // the score stays added
    // Also done before the listeners: if level 4 was won, a listener that calls Initialize gets
    // the configuration picked for 5.
    if (levelData.WinStatus) IncreasePlayerLevel();
    // A further finish of the same level no longer reaches the manager, so its score and win are
    // not counted twice.
    UnSubscribeFromLevel();

    // Lowered after the listeners, so that a start request among them is ignored; kept
    // when a listener has already built the next level.
    struct LowerFlags {
        LevelManager& manager;
        platform::Handle<BaseLevel> finished;
        LowerFlags(LevelManager& owner, platform::Handle<BaseLevel> level)
            : manager(owner), finished(std::move(level)) {}
        ~LowerFlags() {
            // If a listener built another level, the handles differ and the flags now describe
            // that new level, so they are left alone.
            if (manager._currentLevel == finished) {
                manager._levelIsReady = false;
                manager.levelStarted = false;
            }
        }
        LowerFlags(const LowerFlags&) = delete;
        LowerFlags& operator=(const LowerFlags&) = delete;
    } lower(*this, _currentLevel);

    OnLevelFinish.raise(levelData);
}

void LevelManager::UpdateScore(std::int32_t score) {
    Prefs::SetPlayerTotalScore(saturatingAdd(Prefs::PlayerTotalScore(), score));
}

void LevelManager::IncreasePlayerLevel() {
    // A negative stored number reads as 0, so a win after a stored -2 writes 1.
    Prefs::SetPlayerLevel(saturatingAdd(Prefs::PlayerLevel(), 1));
}

// --- skip, retry and forced finishes ------------------------------------------------------

BaseLevel* LevelManager::LevelFor(const char* operation) const {
    BaseLevel* level = _currentLevel.get();
    if (!level) {
        platform::Log::warning(std::string("There is no current level: ") + operation +
                               " does nothing");
    }
    return level;
}

void LevelManager::Skip() {
    if (!LevelFor("Skip")) return;
    // The win must be recorded before Initialize picks: for a running level 3, the stored number
    // becomes 4 and the next configuration is chosen for 4.
    ForceWin();
    Initialize();
}

void LevelManager::Retry() {
    BaseLevel* level = LevelFor("Retry");
    if (!level) return;
    // A retry result is not a win, so the stored number stays. While the list is followed in
    // order, Initialize picks the same configuration again: number 2 gives index 2 both times.
    level->ForceFinishLevel(LevelFinishStatus::Retry);
    Initialize();
}

void LevelManager::ForceWin() {
    if (BaseLevel* level = LevelFor("ForceWin")) level->ForceFinishLevel(LevelFinishStatus::Win);
}

void LevelManager::ForceLose() {
    if (BaseLevel* level = LevelFor("ForceLose")) level->ForceFinishLevel(LevelFinishStatus::Lose);
}

void LevelManager::ForceFinish() {
    if (BaseLevel* level = LevelFor("ForceFinish")) {
        // None forces nothing: the level ends now, but IsWon and CalculateSatisfaction still
        // decide the result.
        level->ForceFinishLevel(LevelFinishStatus::None);
    }
}

}  // namespace Brevant::GameManager::Level
