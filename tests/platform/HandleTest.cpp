/*
 * Checks handles, which refer to scene objects and components without owning them and can tell
 * when the target has been destroyed. Targets in a world die in two steps, a destroy call and then
 * the end of a frame, so the tests run a frame before expecting a dead handle. Detached objects
 * die as soon as their owning pointer is reset. Equality follows the identity of the target, not
 * its address or whether it still lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace {

using platform::Component;
using platform::Handle;
using platform::handle_cast;
using platform::MissingReferenceError;
using platform::SceneObject;

class Engine : public Component {
public:
    int power = 3;
};
class Wheel : public Component {};

class HandleTest : public ::testing::Test {
protected:
    void SetUp() override { world.setRethrowErrors(true); }
    platform::World world;
};

TEST_F(HandleTest, AHandleStaysLiveUntilTheEndOfTheFrameItsTargetIsDestroyedIn) {
    SceneObject& car = world.createObject("car");
    Engine& engine = car.addComponent<Engine>();
    Handle<SceneObject> carHandle = &car;
    Handle<Engine> engineHandle = &engine;

    world.destroy(car);
    EXPECT_TRUE(carHandle.live()) << "destruction is deferred to the end of the frame";
    // The component can still be read through its handle between the destroy call and the end of
    // the frame.
    EXPECT_EQ(engineHandle->power, 3);

    world.runFrame(0.1f);
    EXPECT_FALSE(carHandle.live());
    EXPECT_FALSE(carHandle);
    EXPECT_EQ(carHandle.get(), nullptr);
    EXPECT_FALSE(engineHandle.live()) << "a component goes with its object";
    // Against nullptr a dead handle compares equal, yet against an empty handle it does not, as a
    // later test shows. The first asks whether there is a target to use, the second whether both
    // name the same one.
    EXPECT_TRUE(carHandle == nullptr);
}

TEST_F(HandleTest, DestroyingAComponentLeavesItsObjectLive) {
    SceneObject& car = world.createObject("car");
    Handle<Engine> engine = &car.addComponent<Engine>();
    Handle<Wheel> wheel = &car.addComponent<Wheel>();

    world.destroy(*engine);
    world.runFrame(0.1f);
    EXPECT_FALSE(engine.live());
    EXPECT_TRUE(wheel.live());
    EXPECT_TRUE(car.handle().live());
}

TEST_F(HandleTest, DereferencingAMissingTargetThrowsAndSaysWhy) {
    Handle<SceneObject> empty;
    EXPECT_THROW(*empty, MissingReferenceError);
    try {
        (void)empty->name();
        FAIL() << "no error";
    } catch (const MissingReferenceError& e) {
        // Both failures share one exception type, so the message has to tell a handle that was
        // never set from one whose target was destroyed.
        EXPECT_NE(std::string(e.what()).find("not set"), std::string::npos) << e.what();
    }

    Handle<SceneObject> gone = &world.createObject("gone");
    world.destroy(*gone);
    world.runFrame(0.1f);
    try {
        (void)gone->name();
        FAIL() << "no error";
    } catch (const MissingReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("destroyed"), std::string::npos) << e.what();
    }
}

TEST_F(HandleTest, HandlesAreEqualWhenTheyNameTheSameTargetLiveOrNot) {
    SceneObject& a = world.createObject("a");
    SceneObject& b = world.createObject("b");
    const Handle<SceneObject> a1 = &a;
    const Handle<SceneObject> a2 = &a;
    const Handle<SceneObject> bHandle = &b;
    EXPECT_EQ(a1, a2);
    EXPECT_NE(a1, bHandle);
    EXPECT_EQ(Handle<SceneObject>(), Handle<SceneObject>(nullptr));

    world.destroy(a);
    world.runFrame(0.1f);
    EXPECT_EQ(a1, a2) << "two handles to one destroyed target";
    // Comparing get() would not do here, since it returns null for both.
    EXPECT_NE(a1, Handle<SceneObject>()) << "a destroyed target is not an empty handle";
    EXPECT_NE(a1, bHandle);
}

TEST_F(HandleTest, AHandleToADestroyedTargetNeverEqualsOneToANewTargetAtTheSameAddress) {
    auto first = SceneObject::createDetached("first");
    const Handle<SceneObject> old = first.get();
    first.reset();
    // The allocator is likely to hand the same address out again.
    auto second = SceneObject::createDetached("second");
    const Handle<SceneObject> fresh = second.get();
    EXPECT_FALSE(old.live());
    EXPECT_TRUE(fresh.live());
    // This must hold whether or not the address was reused, so equality cannot rest on the raw
    // pointer alone.
    EXPECT_NE(old, fresh);
}

TEST_F(HandleTest, AnUpcastHandleEqualsTheOriginal) {
    Engine& engine = world.createObject("car").addComponent<Engine>();
    const Handle<Engine> exact = &engine;
    const Handle<Component> base = exact;
    EXPECT_EQ(base, exact);
    // The operands are tried both ways round because their handle types differ.
    EXPECT_EQ(exact, base);
    EXPECT_EQ(base.get(), &engine);
}

TEST_F(HandleTest, HandleCastDowncastsAndIsEmptyForAnotherTypeOrAMissingTarget) {
    SceneObject& car = world.createObject("car");
    Engine& engine = car.addComponent<Engine>();
    const Handle<Component> asComponent = &engine;

    const Handle<Engine> back = handle_cast<Engine>(asComponent);
    EXPECT_EQ(back.get(), &engine);
    EXPECT_EQ(back, Handle<Engine>(&engine));

    // A failed cast gives an empty handle and does not throw, so callers test the result before
    // using it.
    EXPECT_FALSE(handle_cast<Wheel>(asComponent).live());
    EXPECT_FALSE(handle_cast<Engine>(Handle<Component>()).live());

    world.destroy(car);
    world.runFrame(0.1f);
    // The cast has to check that the target lives before it inspects its type, as the component is
    // already gone.
    EXPECT_FALSE(handle_cast<Engine>(asComponent).live());
}

TEST(TrackableTest, ACopyHasALifeOfItsOwn) {
    auto original = std::make_unique<platform::Trackable>();
    auto copy = std::make_unique<platform::Trackable>(*original);
    // If a copy took over the original's token, destroying the original would make the living copy
    // look dead to its handles.
    const auto copyLife = copy->lifeToken();
    original.reset();
    EXPECT_FALSE(copyLife.expired());
}

}  // namespace
