#pragma once

// The world: every loaded scene object, the frame loop, and the engine services that the
// game reaches (time, random, touch input, probes, tweens, scene loading).
//
// One frame, World::runFrame(seconds), runs these phases in this order:
//   1. time      the clocks advance; deltaTime = seconds x timeScale.
//   2. scenes    a pending scene load advances one step; on its last step the old scenes
//                are unloaded, the new one is attached, its components are created and
//                enabled, and the load's completion is raised.
//   3. input     queued finger events are delivered.
//   4. update    components that have not started yet start (onStart), then every
//                enabled component on an active object runs onUpdate, in activation order.
//                Components that appear during this phase start on the next frame.
//   5. tweens    running tweens advance; completion callbacks run in the order in which
//                the tweens end.
//   6. routines  end-of-frame routines resume, in the order in which they were started.
//   7. destroy   objects whose destruction was asked for (now, or after a delay that has
//                run out) are removed: every component of the tree is disabled, then
//                destroyed, and the objects are freed. Handles to them read as missing
//                from here on.
//
// Hooks, callbacks and event listeners run on the caller's thread; there are no others.
// An exception that escapes a hook, a routine, a tween callback or a scene-load listener
// is written to the log at error level and the frame goes on (setRethrowErrors(true)
// lets tests see it instead).
//
// Lookups by type walk the loaded objects in order: surviving objects and scene objects
// as they were attached, each tree depth first, an object's components before its children.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/SceneLoad.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TouchInput.h"

namespace platform {

class Screen;
class TweenSystem;
class UiSystem;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that the class-wide operations of the game act on: the newest live one.
    static World& current();
    static World* currentOrNull();

    // --- objects -------------------------------------------------------------------
    // A new empty object, active, at the top of the active scene or under `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Moves a detached tree into the world (at the top, or under `parent`) and activates it.
    SceneObject& attach(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);

    // Deep copy of `original` (a template's tree or a live object). References that point
    // inside the copied tree are remapped to the copies; others keep their target. The copy
    // keeps the original's local placement under `parent` (or at the top).
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // The same, placed at a world position and rotation.
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);

    // Removal at the end of the frame, or once `delaySeconds` of scaled time have passed.
    void destroy(SceneObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component);
    // Removal now, hooks included. For unloading and shutdown; gameplay uses destroy().
    void destroyImmediate(SceneObject& object);

    // Keeps an object (its whole tree, from its root) when a scene load replaces the scenes.
    void markSurvivesLoads(SceneObject& object);

    std::span<const std::unique_ptr<SceneObject>> roots() const { return roots_; }

    // The first enabled component of type T on an active object.
    template <class T>
    T* findFirst() const {
        T* found = nullptr;
        visitActive([&](SceneObject& o) {
            for (const auto& c : o.components()) {
                if (c->removed_ || !c->enabled_) continue;
                if (auto* match = dynamic_cast<T*>(c.get())) {
                    found = match;
                    return false;
                }
            }
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        visitActive([&](SceneObject& o) {
            for (const auto& c : o.components()) {
                if (c->removed_ || !c->enabled_) continue;
                if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
            }
            return true;
        });
        return out;
    }
    // The first active object of that name, depth first.
    SceneObject* findObject(std::string_view name) const;

    // --- frame loop -------------------------------------------------------------------
    void runFrame(float seconds);
    // Runs frames of `step` seconds until `done()` answers true or `maxFrames` have run.
    // Returns whether done() was reached.
    bool runUntil(const std::function<bool()>& done, float step = 1.0f / 60.0f,
                  int maxFrames = 100000);
    // Runs frames of `step` seconds until `seconds` of unscaled time have passed.
    void runFor(float seconds, float step = 1.0f / 60.0f);

    // Whether a frame run now, with no new input, could change the world. True while any of
    // these waits: a scene load, queued finger events, a component that has not started,
    // an end-of-frame routine, a destruction (one that is due, or a delayed one while scaled
    // time runs), a playing tween while scaled time runs, or an enabled component that says
    // it needs frames (Component::needsFrames). False otherwise: the next frames would only
    // advance the clocks, and a host may sleep until input arrives. A paused world (time
    // scale 0) needs no frames for its tweens and delayed destructions, which cannot move.
    bool needsFrames() const;

    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale; }
    float timeScale() const { return time_.timeScale; }
    void setFixedDeltaTime(float seconds) { time_.fixedDeltaTime = seconds; }
    float fixedDeltaTime() const { return time_.fixedDeltaTime; }

    // A routine resumed at the end of every frame (phase 6) until it answers false or its
    // owner is destroyed or deactivated. A routine started during phase 6 first runs at the
    // end of the next frame.
    void startRoutine(Component& owner, std::function<bool()> step);

    // --- services ---------------------------------------------------------------------
    Random& random() { return random_; }
    TouchInput& touch() { return touch_; }
    Physics& physics() { return physics_; }
    const Physics& physics() const { return physics_; }
    TweenSystem& tweens() { return *tweens_; }
    // The UI framework: screen, canvases, views, buttons (platform/ui/UiSystem.h).
    UiSystem& ui() { return *ui_; }
    const UiSystem& ui() const { return *ui_; }
    // The device screen, set by the host: size and safe-area insets (platform/ui/Screen.h).
    Screen& screen();
    const Screen& screen() const;
    // The player asks for less motion (the system's "reduce motion", or the host's own
    // setting): the game shakes no camera and keeps celebrations short. Set by the host.
    bool reducedMotion() const { return reducedMotion_; }
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }

    // --- scenes -----------------------------------------------------------------------
    void setSceneSource(std::shared_ptr<SceneSource> source) { sceneSource_ = std::move(source); }
    // Begins replacing every loaded scene with the named one. The scene is read and built
    // at once (a bad name or file throws and changes nothing); the swap happens over the
    // next sceneLoadFrames frames. Several requests complete one after another, in order.
    SceneLoad loadSceneAsync(std::string_view name);
    // Replaces the loaded scenes at once; for boot and tools.
    void loadScene(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }
    void setActiveSceneName(std::string name) { activeScene_ = std::move(name); }
    int sceneLoadFrames = 3;

    // --- errors -----------------------------------------------------------------------
    void setRethrowErrors(bool rethrow) { rethrowErrors_ = rethrow; }
    // Runs `action`, logging (or rethrowing) what escapes it: the engine's error boundary.
    void guard(const std::function<void()>& action);

    // Number of objects in the world, all levels.
    std::size_t objectCount() const;

private:
    friend class SceneObject;
    friend class Component;

    // Hook plumbing, used by SceneObject and Component.
    SceneObject& insert(std::unique_ptr<SceneObject> tree, SceneObject* parent);
    void activateTree(SceneObject& object);
    void deactivateTree(SceneObject& object);
    void createAndEnable(Component& component);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void removeComponentNow(Component& component);

    void visitActive(const std::function<bool(SceneObject&)>& visit) const;
    void advanceSceneLoad();
    void swapScenes(std::vector<std::unique_ptr<SceneObject>> staged, const std::string& name);
    void runStartsAndUpdates();
    void runRoutines();
    void runDestructions();
    void teardown(SceneObject& object);

    Time time_;
    Random random_;
    TouchInput touch_;
    Physics physics_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<UiSystem> ui_;  // after touch_: it listens to taps

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::string activeScene_;

    std::vector<Component*> updateList_;  // slots set to nullptr when a component goes away
    std::vector<Handle<Component>> startQueue_;
    bool inUpdatePhase_ = false;

    struct Routine {
        Handle<Component> owner;
        std::function<bool()> step;
    };
    std::vector<Routine> routines_;
    std::vector<Routine> startedDuringRoutines_;
    bool inRoutinePhase_ = false;

    struct DelayedDestroy {
        Handle<SceneObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Handle<SceneObject>> pendingDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;

    std::shared_ptr<SceneSource> sceneSource_;
    std::deque<SceneLoad> loadQueue_;

    bool rethrowErrors_ = false;
    bool reducedMotion_ = false;
    bool shuttingDown_ = false;
    World* previousCurrent_ = nullptr;
};

// The engine-wide generator of the current world.
inline Random& random() {
    return World::current().random();
}

}  // namespace platform
