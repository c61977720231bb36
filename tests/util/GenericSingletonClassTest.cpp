/*
 * Tests a base class that keeps one registered instance per type, reached through Instance, which
 * creates it when none is found, and Find, which does not. An instance registers either through a
 * lookup or through its own start-up, and a later one finds the place taken and has its object
 * destroyed. That removal takes effect at the end of a frame, so the tests run a frame before they
 * check that something is gone, and hold handles to whatever may die. The last group repeats the
 * checks across scene loads, both at once and over several frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Handle.h"
#include "platform/Reflection.h"
#include "platform/SceneLoad.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "util/GenericSingletonClass.h"

namespace {

using platform::Handle;
using platform::SceneObject;
using platform::World;

// A singleton with state, to tell the registered instance from a fresh one.
class Tuning : public GenericSingletonClass<Tuning> {
public:
    // Tests write 42 here, so 42 read back means that the state was kept and 7 means a fresh
    // instance.
    int speed = 7;
    std::string label = "factory";
};

// The same, known to the type registry under a name of its own.
class RegisteredTuning : public GenericSingletonClass<RegisteredTuning> {
public:
    int speed = 3;
};

// A singleton with start-up work of its own after the base's.
class Queue : public GenericSingletonClass<Queue> {
public:
    void Awake() override {
        // The base runs first, so registration is settled before the extra work. It returns
        // normally for a duplicate too, so the count below goes up in either case.
        GenericSingletonClass::Awake();
        ++startUpWork;
    }
    int startUpWork = 0;
};

// Something else on a duplicate's object, to see that it goes with the object.
class Marker : public platform::Component {};

// Looks the singleton up from its own creation hook, before anything after it has started.
class EarlyCaller : public platform::Component {
public:
    // A handle can be asked whether its target is still live, which a plain pointer cannot.
    Handle<Tuning> seen;

protected:
    void onCreate() override { seen = &Tuning::Instance(); }
};

// Scenes built in the test: each name maps to a function that makes its detached roots.
class TestScenes : public platform::SceneSource {
public:
    using Builder = std::function<std::vector<std::unique_ptr<SceneObject>>()>;
    // Adding a name again replaces its builder.
    void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

    std::vector<std::unique_ptr<SceneObject>> buildScene(std::string_view name) override {
        const auto found = builders_.find(std::string(name));
        if (found == builders_.end()) throw platform::SceneError("no scene " + std::string(name));
        // The builder runs on every load, so each load gets newly made objects. An unknown name
        // throws instead of giving an empty scene.
        return found->second();
    }

private:
    std::map<std::string, Builder> builders_;
};

// The Tuning has not started up while its tree is detached, so nothing is registered until the
// caller attaches it to a world.
std::unique_ptr<SceneObject> detachedWithTuning(const std::string& name) {
    auto object = SceneObject::createDetached(name);
    object->addComponent<Tuning>();
    return object;
}

class GenericSingletonClassTest : public ::testing::Test {
protected:
    // Lets an error thrown in a component hook fail the test that caused it.
    void SetUp() override { world.setRethrowErrors(true); }

    // The first active object of that name, or nullptr.
    SceneObject* objectNamed(std::string_view name) const { return world.findObject(name); }

    // Each test gets a new fixture and so a new world. Tests that expect no instance at the start
    // rely on an earlier world's instance no longer counting.
    World world;
};

TEST_F(GenericSingletonClassTest, ALookupWithNoneAnywhereCreatesOneNamedAfterTheTypeWithDefaults) {
    const std::size_t before = world.objectCount();

    Tuning& created = Tuning::Instance();

    EXPECT_EQ(world.objectCount(), before + 1);
    EXPECT_EQ(created.object().name(), "Tuning");
    EXPECT_EQ(created.speed, 7);
    EXPECT_EQ(created.label, "factory");
    EXPECT_TRUE(created.object().survivesSceneLoads());

    created.speed = 42;
    Tuning& again = Tuning::Instance();
    EXPECT_EQ(&again, &created);
    EXPECT_EQ(again.speed, 42);
    EXPECT_EQ(world.objectCount(), before + 1);

    // A wrongly requested removal would take effect only at the end of a frame, so one has to pass
    // before the check means anything.
    world.runFrame(0.1f);
    EXPECT_EQ(&Tuning::Instance(), &created) << "the created instance must not destroy itself";
    EXPECT_EQ(world.findAll<Tuning>().size(), 1u);
}

// A query answers what is there and makes nothing: none, then the one in the scene, then,
// once that is gone, none again.
TEST_F(GenericSingletonClassTest, FindNeverCreatesAnInstance) {
    const std::size_t before = world.objectCount();
    EXPECT_EQ(Tuning::Find(), nullptr);
    EXPECT_EQ(world.objectCount(), before);

    SceneObject& placed = world.attach(detachedWithTuning("placed"));
    EXPECT_EQ(Tuning::Find(), placed.getComponent<Tuning>());
    EXPECT_EQ(&Tuning::Instance(), Tuning::Find());

    // The destroy call only requests removal; the frame after it carries it out, and only then
    // must Find answer nullptr.
    world.destroy(placed);
    world.runFrame(0.1f);
    EXPECT_EQ(Tuning::Find(), nullptr);
    // A lookup that created an instance would have left an object with this name.
    EXPECT_EQ(objectNamed("Tuning"), nullptr);
}

TEST_F(GenericSingletonClassTest, ACreatedInstanceIsNamedAfterTheRegisteredTypeName) {
    // The registry is global and this entry is not taken out again, so it is made for a type of
    // its own. Naming Tuning here could break the tests that expect an object called "Tuning".
    platform::TypeRegistry::global().component<RegisteredTuning>("TuningValues");

    RegisteredTuning& created = RegisteredTuning::Instance();

    EXPECT_EQ(created.object().name(), "TuningValues");
    EXPECT_EQ(created.speed, 3);
}

TEST_F(GenericSingletonClassTest,
       TheFirstOfTwoInASceneRegistersAndTheOtherObjectGoesAtTheEndOfTheFrame) {
    auto scene = SceneObject::createDetached("scene");
    Tuning& first = *scene->adoptChild(detachedWithTuning("first")).getComponent<Tuning>();
    SceneObject& secondObject = scene->adoptChild(SceneObject::createDetached("second"));
    // The handles are taken while the objects are alive; after the frame the plain references to
    // the duplicate must not be used.
    Handle<Marker> marker = &secondObject.addComponent<Marker>();
    Handle<Tuning> second = &secondObject.addComponent<Tuning>();
    Handle<SceneObject> secondHandle = &secondObject;

    world.attach(std::move(scene));

    EXPECT_EQ(&Tuning::Instance(), &first);
    // The duplicate is marked during attach but still exists, so it can be read until the frame
    // ends.
    EXPECT_TRUE(secondObject.destroyRequested());
    EXPECT_FALSE(first.object().destroyRequested());

    world.runFrame(0.1f);
    EXPECT_FALSE(secondHandle.live());
    EXPECT_FALSE(second.live());
    EXPECT_FALSE(marker.live()) << "every component of the duplicate's object goes with it";
    EXPECT_EQ(&Tuning::Instance(), &first);
    // The instance sits on a child object, so it is the root of its tree that is kept across
    // loads.
    EXPECT_TRUE(first.object().root().survivesSceneLoads());
    EXPECT_EQ(objectNamed("Tuning"), nullptr)
        << "no instance may be created while one is registered";
}

TEST_F(GenericSingletonClassTest, ALaterDuplicateIsRemovedAndTheRegisteredInstanceKeepsItsState) {
    Tuning& registered = Tuning::Instance();
    registered.speed = 42;

    SceneObject& late = world.createObject("late");
    // The object is already in the world, so the component starts up inside this call and finds
    // the place taken.
    late.addComponent<Tuning>();
    Handle<SceneObject> lateHandle = &late;
    world.runFrame(0.1f);

    EXPECT_FALSE(lateHandle.live());
    EXPECT_EQ(&Tuning::Instance(), &registered);
    EXPECT_EQ(Tuning::Instance().speed, 42);
}

TEST_F(GenericSingletonClassTest, AnInactiveComponentIsNotFoundAndBecomesADuplicateWhenActivated) {
    auto dormant = detachedWithTuning("dormant");
    // Switched off before it is attached, so the component does not start up on entering the world
    // and cannot register.
    dormant->setActive(false);
    SceneObject& dormantObject = world.attach(std::move(dormant));
    Handle<SceneObject> dormantHandle = &dormantObject;

    Tuning& found = Tuning::Instance();
    EXPECT_NE(&found.object(), &dormantObject);
    EXPECT_EQ(found.object().name(), "Tuning");

    // Activation runs the start-up that was held back. By now the lookup has created another
    // instance, so this one is the duplicate.
    dormantObject.setActive(true);
    world.runFrame(0.1f);
    EXPECT_FALSE(dormantHandle.live());
    EXPECT_EQ(&Tuning::Instance(), &found);
}

TEST_F(GenericSingletonClassTest,
       ALookupBeforeTheFoundComponentsStartUpRegistersItAndItsStartUpKeepsIt) {
    // The caller's creation hook runs before the child's, so it finds a component that has
    // not started up yet.
    auto scene = SceneObject::createDetached("scene");
    EarlyCaller& caller = scene->addComponent<EarlyCaller>();
    // Added as a child of the caller's object, which puts its start-up after the caller's hook.
    // The lookup therefore registers it first, and its own start-up must recognise itself as the
    // registered one.
    Tuning& target = *scene->adoptChild(detachedWithTuning("holder")).getComponent<Tuning>();

    world.attach(std::move(scene));
    ASSERT_TRUE(caller.seen.live());
    EXPECT_EQ(caller.seen.get(), &target);
    EXPECT_FALSE(target.object().destroyRequested()) << "its own start-up took it for a duplicate";
    EXPECT_TRUE(target.object().root().survivesSceneLoads());

    world.runFrame(0.1f);
    EXPECT_EQ(&Tuning::Instance(), &target);
    // The early lookup must have found the component in the tree instead of creating an object
    // beside it.
    EXPECT_EQ(objectNamed("Tuning"), nullptr);
}

TEST_F(GenericSingletonClassTest,
       AfterTheInstancesObjectIsDestroyedTheNextLookupReturnsADifferentLiveOne) {
    Tuning& original = Tuning::Instance();
    original.speed = 42;
    Handle<Tuning> originalHandle = &original;

    world.destroy(original.object());
    world.runFrame(0.1f);
    ASSERT_FALSE(originalHandle.live());

    Handle<Tuning> replacement = &Tuning::Instance();
    EXPECT_TRUE(replacement.live());
    // Handles are compared because the new instance may be given the same address as the dead one,
    // which would make a pointer comparison unreliable.
    EXPECT_NE(replacement, originalHandle);
    EXPECT_EQ(replacement->speed, 7) << "the replacement is a fresh instance, not the old state";
    EXPECT_EQ(&Tuning::Instance(), replacement.get());
}

TEST_F(GenericSingletonClassTest,
       AfterTheInstancesObjectIsDestroyedANewcomerRegistersOnItsStartUp) {
    Handle<Tuning> original = &Tuning::Instance();
    world.destroy(original->object());
    world.runFrame(0.1f);

    SceneObject& placed = world.attach(detachedWithTuning("placed"));
    // Checked before any lookup, so it is the newcomer's own start-up that has to notice that the
    // old instance is dead.
    EXPECT_FALSE(placed.destroyRequested()) << "a dead instance still counted as registered";
    EXPECT_EQ(&Tuning::Instance().object(), &placed);
}

TEST_F(GenericSingletonClassTest,
       AStartUpThatExtendsTheBaseStillRunsOnADuplicateWhichIsNotRegistered) {
    Queue& registered = Queue::Instance();
    EXPECT_EQ(registered.startUpWork, 1);

    SceneObject& duplicateObject = world.createObject("duplicate");
    Handle<Queue> duplicate = &duplicateObject.addComponent<Queue>();
    // The derived start-up still ran on the duplicate, so work added after the base call must not
    // assume that its object is the registered one.
    EXPECT_EQ(duplicate->startUpWork, 1);
    EXPECT_EQ(&Queue::Instance(), &registered);
    // Only the registered instance is kept across loads; marking the duplicate as well would be
    // wrong even for the rest of this frame.
    EXPECT_FALSE(duplicateObject.survivesSceneLoads());

    world.runFrame(0.1f);
    EXPECT_FALSE(duplicate.live());
    EXPECT_EQ(&Queue::Instance(), &registered);
    // Still 1: neither the duplicate nor the lookups started the registered instance a second
    // time.
    EXPECT_EQ(registered.startUpWork, 1);
}

// Scene changes, both at once and over frames.
class GenericSingletonSceneLoadTest : public GenericSingletonClassTest,
                                      public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        GenericSingletonClassTest::SetUp();
        // Two roots: "ground" proves that the new scene arrived, and "intruder" brings a second
        // Tuning into it.
        scenes->add("Next", [] {
            std::vector<std::unique_ptr<SceneObject>> roots;
            roots.push_back(SceneObject::createDetached("ground"));
            roots.push_back(detachedWithTuning("intruder"));
            return roots;
        });
        world.setSceneSource(scenes);
    }

    // The test parameter picks the way to load: true runs frames until the asynchronous load is
    // done, false loads within the call. A failed assertion leaves only this method, so the test
    // goes on after it.
    void load(std::string_view name) {
        if (GetParam()) {
            const platform::SceneLoad loading = world.loadSceneAsync(name);
            ASSERT_TRUE(world.runUntil([&] { return loading->isDone(); }));
        } else {
            world.loadScene(name);
        }
    }

    std::shared_ptr<TestScenes> scenes = std::make_shared<TestScenes>();
};

TEST_P(GenericSingletonSceneLoadTest,
       TheInstanceSurvivesAndAComponentInTheNewSceneIsDestroyedOnStartUp) {
    Tuning& registered = Tuning::Instance();
    registered.speed = 42;
    // Plain scenery that nothing keeps across loads, so its end proves that the old scene was
    // really replaced.
    Handle<SceneObject> oldScenery = &world.createObject("old scenery");

    load("Next");
    EXPECT_FALSE(oldScenery.live()) << "the load did not replace the scene";
    ASSERT_NE(objectNamed("ground"), nullptr);

    SceneObject* intruder = objectNamed("intruder");
    Handle<SceneObject> intruderHandle = intruder;
    // The asynchronous load runs frames, so the duplicate may already be gone and the lookup gives
    // nullptr. After a load at once it is still there, marked for removal.
    EXPECT_TRUE(!intruder || intruder->destroyRequested());

    world.runFrame(0.1f);
    EXPECT_FALSE(intruderHandle.live());
    EXPECT_EQ(&Tuning::Instance(), &registered);
    EXPECT_EQ(Tuning::Instance().speed, 42);
    EXPECT_EQ(world.findAll<Tuning>().size(), 1u);
}

TEST_P(GenericSingletonSceneLoadTest, ASceneLoadedBeforeAnyLookupProvidesTheInstance) {
    // No lookup has come before, so the scene's own Tuning finds the place free and registers
    // instead of being removed.
    load("Next");
    SceneObject* intruder = objectNamed("intruder");
    ASSERT_NE(intruder, nullptr);

    world.runFrame(0.1f);
    EXPECT_EQ(&Tuning::Instance().object(), intruder);
    EXPECT_TRUE(intruder->survivesSceneLoads());
}

// Bool runs each test with false and with true, and the function below names the runs AtOnce and
// Async instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(AtOnceAndOverFrames, GenericSingletonSceneLoadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Async" : "AtOnce";
                         });

}  // namespace
