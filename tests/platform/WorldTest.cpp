/*
 * Checks when World calls the hooks of components and what it does with objects as frames pass. A
 * probe component writes each hook it receives to a list owned by the fixture, and tests compare
 * the list with the expected order. The global pointer to that list must be set before a probe
 * runs and cleared before the list goes away, which the fixture's set-up and tear-down see to.
 * Frames advance only when a test runs them, so the effect of each one can be read on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace {

using platform::Handle;
using platform::SceneObject;
using platform::World;

// Probes are created by the world and have no link to the fixture, so they find the list through
// this pointer. While it is null, hooks are not recorded.
std::vector<std::string>* gHooks = nullptr;

// Writes every hook it receives as "<label>.<hook>".
class Probe : public platform::Component {
public:
    std::string label = "probe";
    Handle<SceneObject> target;
    Handle<Probe> buddy;

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate(float) override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) {
        if (gHooks) gHooks->push_back(label + "." + hook);
    }
};

// The registered fields are what a copy of a probe carries over, including the two handles that
// have to be redirected to the copied objects.
void registerProbe() {
    platform::TypeRegistry::global()
        .component<Probe>("Probe")
        .field("label", &Probe::label)
        .field("target", &Probe::target)
        .field("buddy", &Probe::buddy);
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbe();
        gHooks = &hooks;
        world.setRethrowErrors(true);
    }
    // Runs before the members are destroyed, so the hooks of probes still alive when the world
    // goes away are not recorded.
    void TearDown() override { gHooks = nullptr; }

    // On an active object the create and enable hooks run inside addComponent, still under the
    // default label, and are cleared here. On an inactive object they come later and carry the
    // given label.
    Probe& addProbe(SceneObject& o, const std::string& label) {
        auto& p = o.addComponent<Probe>();
        p.label = label;
        hooks.clear();
        return p;
    }
    // Returns the list and leaves it empty, so each check sees only the hooks since the last one.
    std::vector<std::string> takeHooks() { return std::exchange(hooks, {}); }

    // Declared before the world and therefore destroyed after it.
    std::vector<std::string> hooks;
    World world;
};

using Hooks = std::vector<std::string>;

TEST_F(WorldTest, AComponentAddedToAnActiveObjectIsCreatedAndEnabledDuringTheAdd) {
    SceneObject& o = world.createObject("o");
    auto& p = o.addComponent<Probe>();
    EXPECT_EQ(takeHooks(), (Hooks{"probe.create", "probe.enable"}));
    EXPECT_TRUE(p.isActiveAndEnabled());

    world.runFrame(0.1f);
    world.runFrame(0.1f);
    // Start comes in the first frame, just before the first update, and is not repeated in the
    // second.
    EXPECT_EQ(takeHooks(), (Hooks{"probe.start", "probe.update", "probe.update"}));
}

TEST_F(WorldTest, InactiveObjectsDeferCreationUntilActivatedAndDisableTheirSubtree) {
    SceneObject& parent = world.createObject("parent");
    SceneObject& child = world.createObject("child", &parent);
    // The child itself stays switched on; it is inactive only because its parent is.
    parent.setActive(false);
    addProbe(child, "c");
    world.runFrame(0.1f);
    EXPECT_TRUE(takeHooks().empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    // Creation was put off until now. Later activations bring only the enable hook, as the last
    // check shows.
    EXPECT_EQ(takeHooks(), (Hooks{"c.create", "c.enable"}));
    parent.setActive(false);
    EXPECT_EQ(takeHooks(), (Hooks{"c.disable"}));
    // The object was switched off again before any frame ran, so its start hook is still owed and
    // comes with the next frame.
    parent.setActive(true);
    world.runFrame(0.1f);
    EXPECT_EQ(takeHooks(), (Hooks{"c.enable", "c.start", "c.update"}));
}

TEST_F(WorldTest, DestructionWaitsForTheEndOfTheFrameAndTakesChildrenWithIt) {
    SceneObject& parent = world.createObject("parent");
    SceneObject& child = world.createObject("child", &parent);
    addProbe(parent, "p");
    addProbe(child, "c");
    Handle<SceneObject> parentHandle = parent.handle();
    Handle<SceneObject> childHandle = child.handle();
    world.runFrame(0.1f);
    // Drops the start and update hooks of the first frame, so the list below holds the destruction
    // frame alone.
    takeHooks();

    world.destroy(parent);
    EXPECT_TRUE(parentHandle.live());  // still there until the frame ends
    world.runFrame(0.1f);
    // Both objects still get their update in this frame. Then the whole subtree is disabled before
    // any of it is destroyed, parent before child each time.
    EXPECT_EQ(takeHooks(),
              (Hooks{"p.update", "c.update", "p.disable", "c.disable", "p.destroy", "c.destroy"}));
    EXPECT_FALSE(parentHandle.live());
    EXPECT_FALSE(childHandle.live());
    // A handle to a destroyed object throws when used, rather than reaching freed memory.
    EXPECT_THROW(parentHandle->name(), platform::MissingReferenceError);
}

TEST_F(WorldTest, DelayedDestructionComesAfterTheDelayInScaledTime) {
    Handle<SceneObject> dust = world.createObject("dust").handle();
    world.destroy(*dust, 0.5f);
    // At half speed the delay of 0.5 s takes 1 s of frames: 0.9 s is not enough, while 0.9 + 0.2
    // gives 0.55 s of scaled time.
    world.setTimeScale(0.5f);
    world.runFor(0.9f, 0.1f);  // 0.45 s of scaled time
    EXPECT_TRUE(dust.live());
    world.runFor(0.2f, 0.1f);
    EXPECT_FALSE(dust.live());
}

TEST_F(WorldTest, ComponentsAppearingDuringUpdatesStartOnTheNextFrame) {
    class Spawner : public platform::Component {
    protected:
        void onUpdate(float) override {
            if (spawned) return;
            spawned = true;
            // The label is set after addComponent returns, so create and enable are recorded as
            // "probe" and the hooks of the next frame as "late".
            object().addComponent<Probe>().label = "late";
        }
        bool spawned = false;
    };
    world.createObject("o").addComponent<Spawner>();
    world.runFrame(0.1f);
    EXPECT_EQ(takeHooks(), (Hooks{"probe.create", "probe.enable"}));
    world.runFrame(0.1f);
    EXPECT_EQ(takeHooks(), (Hooks{"late.start", "late.update"}));
}

TEST_F(WorldTest, CopiesRemapInnerReferencesAndKeepOuterOnes) {
    SceneObject& outside = world.createObject("outside");
    // The references go three ways: from the root out of the template, from the root down to the
    // floor, and from the floor back up to the root.
    platform::Template tpl("tower");
    SceneObject& root = tpl.root();
    auto child = SceneObject::createDetached("floor");
    SceneObject& floor = root.adoptChild(std::move(child));
    auto& rootProbe = root.addComponent<Probe>();
    auto& floorProbe = floor.addComponent<Probe>();
    rootProbe.label = "root";
    rootProbe.target = &outside;
    rootProbe.buddy = &floorProbe;
    floorProbe.label = "floor";
    floorProbe.target = &root;
    EXPECT_TRUE(takeHooks().empty());  // templates get no hooks

    SceneObject& copy = world.instantiate(tpl.root());
    // The copied labels already appear in the create hooks, so the fields are filled in before any
    // hook runs. The root gets both its hooks before the floor gets any.
    EXPECT_EQ(takeHooks(), (Hooks{"root.create", "root.enable", "floor.create", "floor.enable"}));
    auto* copiedRoot = copy.getComponent<Probe>();
    auto* copiedFloor = copy.child(0).getComponent<Probe>();
    ASSERT_NE(copiedRoot, nullptr);
    ASSERT_NE(copiedFloor, nullptr);
    // References inside the template now point into the copy, while the one to the outside object
    // still names that same object.
    EXPECT_EQ(copiedRoot->buddy.get(), copiedFloor);
    EXPECT_EQ(copiedFloor->target.get(), &copy);
    EXPECT_EQ(copiedRoot->target.get(), &outside);
}

TEST_F(WorldTest, InstantiateAtAPlacePositionsTheCopyBeforeItsHooksRun) {
    platform::Template tpl("thing");
    tpl.root().transform().setLocalPosition({1, 2, 3});
    SceneObject& parent = world.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    // Without a place, the template's position is kept relative to the parent: 10 + 1 gives 11.
    SceneObject& kept = world.instantiate(tpl.root(), &parent);
    EXPECT_EQ(kept.transform().position(), (platform::Vec3{11, 2, 3}));
    // With a place given, it is a world position, and the local one is worked out from the parent:
    // 5 - 10 gives -5.
    SceneObject& placed =
        world.instantiate(tpl.root(), {5, 5, 5}, platform::Quat::identity(), &parent);
    EXPECT_EQ(placed.transform().position(), (platform::Vec3{5, 5, 5}));
    EXPECT_EQ(placed.transform().localPosition(), (platform::Vec3{-5, 5, 5}));
}

TEST_F(WorldTest, LookupsFindTheFirstEnabledComponentOnAnActiveObject) {
    SceneObject& a = world.createObject("a");
    SceneObject& b = world.createObject("b");
    SceneObject& bChild = world.createObject("bChild", &b);
    auto& pa = addProbe(a, "a");
    auto& pb = addProbe(bChild, "b");
    EXPECT_EQ(world.findFirst<Probe>(), &pa);
    // Disabling the component is enough to skip it, though its object stays active.
    pa.setEnabled(false);
    EXPECT_EQ(world.findFirst<Probe>(), &pb);
    // The probe sits on the child, so switching off the parent must hide it too.
    b.setActive(false);
    EXPECT_EQ(world.findFirst<Probe>(), nullptr);
    b.setActive(true);
    EXPECT_EQ(b.getComponentInChildren<Probe>(), &pb);
    bChild.setActive(false);
    EXPECT_EQ(b.getComponentInChildren<Probe>(), nullptr);
    // With true, the search includes objects that are inactive.
    EXPECT_EQ(b.getComponentInChildren<Probe>(true), &pb);
}

TEST_F(WorldTest, RoutinesRunAtTheEndOfEveryFrameUntilTheyStopOrTheirOwnerGoes) {
    SceneObject& o = world.createObject("o");
    auto& owner = addProbe(o, "owner");
    int runs = 0;
    // Returns true twice and false on the third run, which ends the routine by its own result.
    world.startRoutine(owner, [&] { return ++runs < 3; });
    int orphanRuns = 0;
    // This one always returns true, so only the loss of its owner can end it. It runs in three
    // frames, the last being the one that destroys the owner.
    world.startRoutine(owner, [&] { return ++orphanRuns > 0; });
    world.runFrame(0.1f);
    world.runFrame(0.1f);
    world.destroy(o);
    world.runFrame(0.1f);  // routines run before destruction in this frame
    world.runFrame(0.1f);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(orphanRuns, 3);
}

TEST_F(WorldTest, ARoutineKeepsTheStateItHoldsFromOneFrameToTheNext) {
    auto& owner = addProbe(world.createObject("o"), "owner");
    std::vector<int> seen;
    // The counter lives in the routine itself. If the world called a fresh copy each frame, the
    // list would hold 1 five times instead of 1, 2, 3.
    world.startRoutine(owner, [&seen, step = 0]() mutable {
        seen.push_back(++step);
        return step < 3;
    });
    for (int frame = 0; frame < 5; ++frame)
        world.runFrame(0.1f);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(WorldTest, ErrorsEscapingHooksAreLoggedAndTheFrameGoesOn) {
    class Faulty : public platform::Component {
    protected:
        void onStart() override { throw std::runtime_error("set-up fault"); }
    };
    // The fixture turned rethrowing on; here the world has to catch the error itself.
    world.setRethrowErrors(false);
    platform::LogCapture log;
    world.createObject("faulty").addComponent<Faulty>();
    addProbe(world.createObject("fine"), "fine");
    world.runFrame(0.1f);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "set-up fault"));
    // The component on the other object still gets its start and its update in the frame where the
    // first one threw.
    EXPECT_EQ(takeHooks(), (Hooks{"fine.start", "fine.update"}));
}

TEST_F(WorldTest, DestroyingAWorldRunsDisableAndDestroyHooks) {
    {
        World inner;
        inner.setRethrowErrors(true);
        // Adding the probe clears the list, so what remains after the block comes from the
        // destruction of the inner world.
        addProbe(inner.createObject("o"), "o");
        EXPECT_EQ(&World::current(), &inner);
    }
    EXPECT_EQ(takeHooks(), (Hooks{"o.disable", "o.destroy"}));
    // The newest world is the current one while it lives, and the one before it takes over again
    // when it is destroyed.
    EXPECT_EQ(&World::current(), &world);
}

}  // namespace
