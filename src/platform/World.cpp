/*
 * Owns the scene trees and drives their components through create, enable, start, update, disable
 * and destroy. Trees enter through insert, which only links them, and activateTree then runs the
 * hooks. Each frame delivers input, updates, tweens, routines and removals in a fixed order. Hooks
 * can change the world while it is being walked, so the loops rely on handles, snapshots, emptied
 * slots and queues swapped out before use.
 */
#include "platform/World.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/Reflection.h"
#include "platform/TreeCopy.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// Live worlds in order of construction, newest last. As a function-local static it is built on
// first use, so it is ready however early a World is created.
std::vector<World*>& worldStack() {
    static std::vector<World*> stack;
    return stack;
}

}  // namespace

World::World()
    : tweens_(std::make_unique<TweenSystem>(*this)), ui_(std::make_unique<UiSystem>(*this)) {
    registerPlatformTypes(TypeRegistry::global());
    worldStack().push_back(this);
}

World::~World() {
    shuttingDown_ = true;
    tweens_->killAll();
    loadQueue_.clear();
    // Hooks that run during removal may create new roots, so the sweep repeats. The limit of 16
    // passes ends it even if hooks keep creating objects.
    for (int pass = 0; pass < 16 && !roots_.empty(); ++pass) {
        // Handles, because destroying one root may run a hook that removes another in the
        // snapshot.
        std::vector<Handle<SceneObject>> snapshot;
        snapshot.reserve(roots_.size());
        for (const auto& r : roots_)
            snapshot.emplace_back(r.get());
        for (const auto& h : snapshot) {
            if (SceneObject* o = h.get()) destroyImmediate(*o);
        }
    }
    // Erased by value, since worlds need not end in reverse order of creation. It comes after the
    // teardown so that hooks calling current() still find a world.
    std::erase(worldStack(), this);
}

World& World::current() {
    if (worldStack().empty()) throw std::logic_error("there is no world");
    return *worldStack().back();
}

Screen& World::screen() {
    return ui_->screen();
}

const Screen& World::screen() const {
    return ui_->screen();
}

World* World::currentOrNull() {
    return worldStack().empty() ? nullptr : worldStack().back();
}

// --- objects ---------------------------------------------------------------------------

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    return attach(SceneObject::createDetached(std::move(name)), parent);
}

SceneObject& World::insert(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    if (!tree || tree->parent() || tree->world())
        throw std::logic_error("only a detached tree can be attached");
    if (parent && parent->world() != this)
        throw std::logic_error("the parent belongs to another world");
    // Taken before the moves below; moving the unique_ptr leaves the object at the same address.
    SceneObject& ref = *tree;
    Transform::noteParentChanged();
    if (parent) {
        tree->parent_ = parent;
        tree->setWorldRecursive(this);
        parent->children_.push_back(std::move(tree));
    } else {
        tree->setWorldRecursive(this);
        roots_.push_back(std::move(tree));
    }
    return ref;
}

SceneObject& World::attach(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    SceneObject& ref = insert(std::move(tree), parent);
    // A tree put under a parent that awaits destruction is linked but not activated, so its
    // creation hooks do not run just before its removal.
    if (ref.activeInHierarchy() && !(parent && parent->destroyRequested())) activateTree(ref);
    return ref;
}

SceneObject& World::instantiate(const SceneObject& original, SceneObject* parent) {
    return attach(copyTree(original), parent);
}

SceneObject& World::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    // Uses insert rather than attach, so that the placement is set before onCreate and onEnable
    // can read it. The parent must be linked first, because the setters convert world values
    // through it.
    SceneObject& ref = insert(copyTree(original), parent);
    ref.transform().setPosition(position);
    ref.transform().setRotation(rotation);
    if (ref.activeInHierarchy()) activateTree(ref);
    return ref;
}

void World::destroy(SceneObject& object, float delaySeconds) {
    if (object.world() != this)
        throw std::logic_error("cannot destroy " + object.name() + ": not in this world");
    // The due time is on the scaled clock: a delay of 2 asked for at time 10 falls due at 12,
    // which takes 4 real seconds at time scale 0.5. destroyRequested_ stays unset until then, so
    // the object goes on as usual and an earlier destroy() still takes effect.
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({Handle<SceneObject>(&object), time_.time + delaySeconds});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroys_.emplace_back(&object);
}

void World::destroy(Component& component) {
    pendingComponentDestroys_.emplace_back(&component);
}

// The handle is tested after the teardown because a hook may have removed the object meanwhile,
// and the reference would then no longer be valid.
void World::destroyImmediate(SceneObject& object) {
    Handle<SceneObject> handle(&object);
    teardown(object);
    if (!handle) return;  // a hook removed it already
    std::unique_ptr<SceneObject> owned = object.detachFromParent();
    owned.reset();
}

void World::teardown(SceneObject& object) {
    // Everything in the tree is switched off first, then destroyed; nothing in it activates again.
    std::vector<Handle<SceneObject>> tree;
    // Collects the tree parents first. Children are pushed in reverse so that the first child is
    // popped first.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // activateTree refuses objects with this flag, so a hook cannot switch part of the tree on
        // again.
        o->destroyRequested_ = true;
        tree.emplace_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    for (const auto& h : tree) {
        SceneObject* o = h.get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            disableComponent(*o->components_[i]);
    }
    for (const auto& h : tree) {
        SceneObject* o = h.get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // onDestroy runs only for a component whose onCreate was called. removed_ is set
            // before the hook so that a nested removal does not call it twice.
            if (c.created_ && !c.removed_) {
                c.removed_ = true;
                guard([&c] { c.onDestroy(); });
            }
        }
    }
}

void World::markSurvivesLoads(SceneObject& object) {
    // The flag goes on the root because swapScenes looks at roots only; marking a child therefore
    // keeps its whole tree.
    object.root().survivesLoads_ = true;
}

SceneObject* World::findObject(std::string_view name) const {
    SceneObject* found = nullptr;
    visitActive([&](SceneObject& o) {
        if (o.name() == name) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

// Counts inactive objects too, unlike the walks through visitActive.
std::size_t World::objectCount() const {
    std::size_t count = 0;
    std::vector<const SceneObject*> stack;
    for (const auto& r : roots_)
        stack.push_back(r.get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        ++count;
        for (const auto& c : o->children_)
            stack.push_back(c.get());
    }
    return count;
}

void World::visitActive(const std::function<bool(SceneObject&)>& visit) const {
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping an inactive object also skips its descendants, so testing activeSelf_ at each
        // level amounts to testing the whole chain.
        if (!o->activeSelf_) continue;
        // A false answer ends the entire walk, not just this branch.
        if (!visit(*o)) return;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
}

// --- hooks -----------------------------------------------------------------------------

void World::guard(const std::function<void()>& action) {
    // In this mode the exception leaves through the caller, so the steps after the guarded call do
    // not run.
    if (rethrowErrors_) {
        action();
        return;
    }
    try {
        action();
    } catch (const std::exception& e) {
        Log::error(e.what());
    } catch (...) {
        Log::error("unknown error");
    }
}

void World::activateTree(SceneObject& object) {
    if (!object.activeInHierarchy() || object.destroyRequested_) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Checked again before each component, since the previous hook may have deactivated the
        // object or asked for its destruction.
        if (!object.activeInHierarchy() || object.destroyRequested_) return;
        Component& c = *object.components_[i];
        if (c.removed_) continue;
        // The first activation runs onCreate and then onEnable; later ones run onEnable alone.
        if (!c.created_) {
            createAndEnable(c);
        } else if (c.enabled_) {
            enableComponent(c);
        }
    }
    // Children come after the object's own components, so a parent's hooks run before those of its
    // children. Each call tests the child's own active state.
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        activateTree(*object.children_[i]);
}

void World::deactivateTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        disableComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        deactivateTree(*object.children_[i]);
}

void World::createAndEnable(Component& component) {
    if (!component.created_) {
        // Set before the hook so that a nested activation from onCreate does not create the
        // component again.
        component.created_ = true;
        guard([&component] { component.onCreate(); });
    }
    // All three conditions are read after onCreate, which may have disabled or removed the
    // component or deactivated its object.
    if (component.enabled_ && !component.removed_ && component.owner_->activeInHierarchy()) {
        enableComponent(component);
    }
}

void World::enableComponent(Component& component) {
    // hooksEnabled_ tells whether onEnable is still unanswered by onDisable. Repeated calls stop
    // here, which keeps the two hooks paired and the component in one update slot.
    if (component.hooksEnabled_ || component.removed_) return;
    component.hooksEnabled_ = true;
    component.updateSlot_ = updateList_.size();
    updateList_.push_back(&component);
    // A component disabled and enabled again before its start can be queued twice;
    // runStartsAndUpdates skips the second entry because started_ is set by then.
    if (!component.started_) startQueue_.emplace_back(&component);
    guard([&component] { component.onEnable(); });
}

void World::disableComponent(Component& component) {
    if (!component.hooksEnabled_) return;
    component.hooksEnabled_ = false;
    if (component.updateSlot_ < updateList_.size() &&
        updateList_[component.updateSlot_] == &component) {
        // The slot is emptied rather than erased: runStartsAndUpdates may be walking the list, and
        // erasing would shift the slots of later components.
        updateList_[component.updateSlot_] = nullptr;
    }
    // The largest index fails the range test above, so a stale slot can never match.
    component.updateSlot_ = static_cast<std::size_t>(-1);
    guard([&component] { component.onDisable(); });
}

void World::removeComponentNow(Component& component) {
    disableComponent(component);
    if (component.removed_) return;
    component.removed_ = true;
    if (component.created_) guard([&component] { component.onDestroy(); });
    auto& list = component.owner_->components_;
    // This frees the component, so it comes last; the reference must not be used afterwards.
    std::erase_if(list, [&component](const auto& p) { return p.get() == &component; });
}

// --- frame loop --------------------------------------------------------------------------

void World::runFrame(float seconds) {
    // With seconds 0.02 and time scale 0.5, deltaTime is 0.01 while the unscaled clock moves by
    // 0.02. The clocks move first so that every later phase sees this frame's time.
    time_.unscaledDeltaTime = seconds;
    time_.deltaTime = seconds * time_.timeScale;
    time_.unscaledTime += seconds;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    advanceSceneLoad();
    guard([this] { touch_.deliver(); });
    runStartsAndUpdates();
    tweens_->update(time_.deltaTime);
    runRoutines();
    runDestructions();
}

bool World::needsFrames() const {
    if (!loadQueue_.empty() || touch_.hasQueued() || !routines_.empty()) return true;
    if (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) return true;
    const auto live = [](const auto& handle) { return static_cast<bool>(handle); };
    // Uses the same conditions as the start loop in runStartsAndUpdates; entries it would skip do
    // not keep the host awake.
    if (std::any_of(startQueue_.begin(), startQueue_.end(), [](const Handle<Component>& h) {
            const Component* c = h.get();
            return c && !c->started_ && c->hooksEnabled_;
        }))
        return true;
    if (time_.timeScale > 0.0f) {
        if (tweens_->anyPlaying()) return true;
        if (std::any_of(delayedDestroys_.begin(), delayedDestroys_.end(),
                        [&](const DelayedDestroy& d) { return live(d.object); }))
            return true;
    }
    return std::any_of(updateList_.begin(), updateList_.end(), [](const Component* c) {
        return c && c->started_ && c->hooksEnabled_ && c->needsFrames();
    });
}

bool World::runUntil(const std::function<bool()>& done, float step, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Asked before each frame, so no frame runs if the condition already holds. The call after
        // the loop covers the last frame.
        if (done()) return true;
        runFrame(step);
    }
    return done();
}

void World::runFor(float seconds, float step) {
    // Half a step of slack absorbs rounding in the clock. For 1 second in steps of 0.25 the limit
    // is 0.875 past the start: after three frames 0.75 is below it, and the fourth reaches 1.0 and
    // stops. The step must be above zero, or the clock would not move toward the limit.
    const double end = time_.unscaledTime + seconds - step * 0.5;
    while (time_.unscaledTime < end)
        runFrame(step);
}

void World::runStartsAndUpdates() {
    inUpdatePhase_ = true;
    // The queue is swapped out first, so components enabled by an onStart collect in the new queue
    // and start on the next frame.
    const std::vector<Handle<Component>> starting = std::exchange(startQueue_, {});
    for (const auto& h : starting) {
        Component* c = h.get();
        if (!c || c->started_ || !c->hooksEnabled_) continue;
        c->started_ = true;
        guard([c] { c->onStart(); });
    }
    const float dt = time_.deltaTime;
    // Fixed after the starts, so components appended by an onUpdate are not visited in this frame.
    const std::size_t count = updateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        // Each slot is read when its turn comes, because an earlier onUpdate may have emptied it.
        if (!c || !c->started_ || !c->hooksEnabled_) continue;
        guard([c, dt] { c->onUpdate(dt); });
    }
    inUpdatePhase_ = false;
    // Compact the slots emptied by components that went away.
    std::size_t out = 0;
    // Order is kept, so updates stay in activation order. A list of A, empty, B becomes A, B, and
    // B's updateSlot_ goes from 2 to 1; without that change disableComponent would not find it.
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        if (Component* c = updateList_[i]) {
            c->updateSlot_ = out;
            updateList_[out++] = c;
        }
    }
    updateList_.resize(out);
}

void World::startRoutine(Component& owner, std::function<bool()> step) {
    Routine routine{Handle<Component>(&owner), std::move(step)};
    // runRoutines holds a reference into routines_, and growing the vector there could move its
    // elements, so new routines wait in a separate list.
    if (inRoutinePhase_) {
        startedDuringRoutines_.push_back(std::move(routine));
    } else {
        routines_.push_back(std::move(routine));
    }
}

void World::runRoutines() {
    inRoutinePhase_ = true;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Routine& r = routines_[i];
        Component* owner = r.owner.get();
        // An inactive owner ends the routine for good; it does not resume when the object is
        // activated again.
        if (!r.step || !owner || !owner->object().activeInHierarchy()) {
            r.step = nullptr;
            continue;
        }
        // Stays false when the step throws and guard logs it, so a routine that failed is dropped.
        bool keepGoing = false;
        // Moved out, not copied, so that a routine keeps the state it holds from one frame
        // to the next; routines started meanwhile wait in startedDuringRoutines_.
        std::function<bool()> step = std::move(r.step);
        guard([&] { keepGoing = step(); });
        routines_[i].step = keepGoing ? std::move(step) : nullptr;
    }
    std::erase_if(routines_, [](const Routine& r) { return !r.step; });
    // Added after the sweep in the order they were started, so they first run at the end of the
    // next frame.
    for (auto& r : startedDuringRoutines_)
        routines_.push_back(std::move(r));
    startedDuringRoutines_.clear();
    inRoutinePhase_ = false;
}

void World::runDestructions() {
    for (auto& d : delayedDestroys_) {
        // The small margin lets a destruction through when rounding leaves the clock just short of
        // its due time.
        if (d.object && d.due <= time_.time + 1e-9) {
            SceneObject& o = *d.object;
            // An object already queued by destroy() is not queued again; only its delayed entry is
            // dropped.
            if (!o.destroyRequested_) {
                o.destroyRequested_ = true;
                pendingDestroys_.push_back(d.object);
            }
            // An empty handle marks the entry as finished, and the erase below removes it together
            // with entries whose object is already gone.
            d.object.reset();
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

    // Destruction hooks may ask for more destructions; those go in the same phase.
    for (int pass = 0;
         pass < 64 && (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()); ++pass) {
        // Swapping the list out lets hooks add requests while this batch is walked; the next pass
        // takes them. Whatever remains after 64 passes waits for the next frame.
        const auto components = std::exchange(pendingComponentDestroys_, {});
        for (const auto& h : components) {
            // The handle skips a component that was queued twice, or that went away with an
            // earlier removal.
            if (Component* c = h.get()) removeComponentNow(*c);
        }
        const auto objects = std::exchange(pendingDestroys_, {});
        for (const auto& h : objects) {
            if (SceneObject* o = h.get()) destroyImmediate(*o);
        }
    }
}

// --- scenes ------------------------------------------------------------------------------

SceneLoad World::loadSceneAsync(std::string_view name) {
    checkSceneName(name);
    if (!sceneSource_)
        throw SceneError("cannot load the scene \"" + std::string(name) +
                         "\": no scene folder is set");
    auto load = std::make_shared<SceneLoadState>(std::string(name));
    // Built before the request is queued, so a failure throws to the caller and leaves the queue
    // and the loaded scenes alone.
    load->staged_ = sceneSource_->buildScene(name);
    loadQueue_.push_back(load);
    return load;
}

void World::loadScene(std::string_view name) {
    checkSceneName(name);
    if (!sceneSource_)
        throw SceneError("cannot load the scene \"" + std::string(name) +
                         "\": no scene folder is set");
    // The new scene is built in full before swapScenes unloads anything, so a failed build keeps
    // the old one.
    swapScenes(sceneSource_->buildScene(name), std::string(name));
}

void World::advanceSceneLoad() {
    if (loadQueue_.empty()) return;
    // A shared copy, which keeps the load alive after it leaves the queue below.
    SceneLoad load = loadQueue_.front();
    ++load->framesRun_;
    const int frames = std::max(1, sceneLoadFrames);
    if (load->framesRun_ < frames) {
        // With 3 frames the progress reads 1/3, then 2/3, and the third call does the swap. A
        // setting of 1 or less swaps on the first call.
        load->progress_ = static_cast<float>(load->framesRun_) / static_cast<float>(frames);
        return;
    }
    loadQueue_.pop_front();
    swapScenes(std::move(load->staged_), load->sceneName_);
    load->staged_.clear();
    load->progress_ = 1.0f;
    // The final state is set before the event, so listeners see a finished load.
    load->done_ = true;
    guard([&load] { load->completed.raise(*load); });
}

void World::swapScenes(std::vector<std::unique_ptr<SceneObject>> staged, const std::string& name) {
    // Only roots present now are unloaded; those that hooks create during the unloading stay.
    std::vector<Handle<SceneObject>> unloading;
    for (const auto& r : roots_) {
        if (!r->survivesLoads_) unloading.emplace_back(r.get());
    }
    for (const auto& h : unloading) {
        if (SceneObject* o = h.get()) destroyImmediate(*o);
    }
    // Set between the two halves: removal hooks still see the old scene name, and the new scene's
    // hooks see the new one.
    activeScene_ = name;
    // All trees are linked before any is activated, so an onCreate in the first can already find
    // objects in the last.
    std::vector<Handle<SceneObject>> added;
    for (auto& tree : staged)
        added.emplace_back(&insert(std::move(tree), nullptr));
    for (const auto& h : added) {
        if (SceneObject* o = h.get()) activateTree(*o);
    }
}

// Keeps a name from reaching outside the scene folder when a source builds a path from it. The
// test for two dots is broad: "level.1" passes, but "level..1" is refused even without a
// separator.
void checkSceneName(std::string_view name) {
    if (name.empty()) throw SceneError("a scene name cannot be empty");
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        throw SceneError(
            "\"" + std::string(name) +
            "\" is not a scene name: scene names cannot hold path separators or \"..\"");
    }
}

}  // namespace platform
