// World::needsFrames: what keeps a host drawing, and that the world goes quiet afterwards,
// so that an idle window sleeps instead of spinning.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Log.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneLoad.h"
#include "platform/World.h"
#include "platform/tween/Tween.h"

namespace {

using platform::SceneObject;
using platform::World;

// A fixed step, so that a time in seconds turns into a known number of frames.
constexpr float kFrame = 1.0f / 60.0f;

// Changes something on its own for a given number of per-frame steps.
class Countdown : public platform::Component {
public:
    // At zero the component asks for nothing, so other cases can use it as a plain owner without
    // keeping the world busy themselves.
    int framesLeft = 0;
    bool needsFrames() const override { return framesLeft > 0; }

protected:
    void onUpdate(float) override {
        if (framesLeft > 0) --framesLeft;
    }
};

// Supplies the same single root whatever scene is asked for, so a load can complete without any
// asset.
class OneEmptyScene : public platform::SceneSource {
public:
    std::vector<std::unique_ptr<SceneObject>> buildScene(std::string_view) override {
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.push_back(SceneObject::createDetached("Loaded"));
        return roots;
    }
};

// The one transition leads from Start to Game on the trigger InGame, so any other trigger name is
// taken by nothing.
std::shared_ptr<platform::AnimatorController> twoStates() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->setAssetName("TwoStates");
    c->defaultState = "Start";
    c->states = {{"Start", "", 0.0f}, {"Game", "", 0.0f}};
    c->transitions = {{"Start", "InGame", "Game"}};
    return c;
}

struct IdleCase {
    const char* name;
    // Makes the world busy in one way; runs after a first settling frame.
    std::function<void(World&)> arrange;
    // Seconds of frames after which the world must be quiet again (give or take a frame).
    float busySeconds;
};

class NeedsFrames : public ::testing::TestWithParam<IdleCase> {};

// Checks both ends of the wait: the world must stay busy until just before the work is done and be
// quiet soon after. Rethrown errors make a failing hook fail the test instead of passing as quiet.
TEST_P(NeedsFrames, WhileWorkWaitsAndNoLongerOnceItIsDone) {
    World world;
    world.setRethrowErrors(true);
    world.runFrame(kFrame);
    ASSERT_FALSE(world.needsFrames()) << "an empty world is quiet";

    GetParam().arrange(world);
    EXPECT_TRUE(world.needsFrames());

    // Adding a half rounds to the nearest frame, since 0.5 s divided by 1/60 s may come out just
    // under 30 and would be cut to 29.
    const int busyFrames = static_cast<int>(GetParam().busySeconds / kFrame + 0.5f);
    // Stops one frame short: a case of 30 frames runs 29 here, and a case of one frame runs none.
    for (int frame = 1; frame < busyFrames; ++frame)
        world.runFrame(kFrame);
    EXPECT_TRUE(world.needsFrames()) << "still busy on the frame before the work is done";
    // The last busy frame plus three spare ones, which absorb rounding in the summed frame times.
    for (int frame = 0; frame < 4; ++frame)
        world.runFrame(kFrame);
    EXPECT_FALSE(world.needsFrames());
}

const IdleCase kCases[] = {
    {"QueuedFingerEvents",
     [](World& w) {
         w.touch().queueFingerDown(0, {10.0f, 10.0f});
     },
     kFrame},
    {"AComponentThatHasNotStarted",
     [](World& w) { w.createObject("New").addComponent<Countdown>(); }, kFrame},
    {"APlayingTween",
     [](World& w) {
         platform::tweens::move(w.createObject("Box"), {0, 5, 0}, 0.5f);
     },
     0.5f},
    {"ADelayedDestruction", [](World& w) { w.destroy(w.createObject("Puff"), 0.3f); }, 0.3f},
    {"ADestructionAskedForNow",
     [](World& w) {
         SceneObject& o = w.createObject("Gone");
         // Lets the new object settle first, so that the destruction is the only work left
         // waiting.
         w.runFrame(kFrame);
         w.destroy(o);
     },
     kFrame},
    {"AnEndOfFrameRoutine",
     [](World& w) {
         auto& owner = w.createObject("Owner").addComponent<Countdown>();
         w.runFrame(kFrame);
         // The counter goes 2, 1, 0, so the routine returns true twice and false on its third
         // frame.
         w.startRoutine(owner, [steps = 3]() mutable { return --steps > 0; });
     },
     3.0f * kFrame},
    {"APendingSceneLoad",
     [](World& w) {
         w.setSceneSource(std::make_shared<OneEmptyScene>());
         w.loadSceneAsync("Next");
     },
     3.0f * kFrame},
    {"AComponentThatSaysItNeedsFrames",
     [](World& w) {
         auto& c = w.createObject("Counter").addComponent<Countdown>();
         // 30 frames at 60 a second match the 0.5 s below.
         c.framesLeft = 30;
     },
     0.5f},
    {"AParticleEffectAndItsLastParticles",
     [](World& w) {
         auto& dust = w.createObject("Dust").addComponent<platform::ParticleEffect>();
         dust.lifetime = 0.25f;
         // Stops the effect on its 15th run, which is 0.25 s in. Particles emitted just before
         // that live another 0.25 s, and the world must keep drawing until they are gone.
         w.startRoutine(dust, [&dust, frames = 0]() mutable {
             if (++frames < 15) return true;
             dust.stop();
             return false;
         });
     },
     0.25f + 0.25f},
    {"ABurstThatIsNeverStopped",
     [](World& w) {
         auto& confetti = w.createObject("Confetti").addComponent<platform::ParticleEffect>();
         // The last particle may appear at 0.5 s and lives for 1 s, so frames are needed for 1.5 s
         // in all, or 90 frames.
         confetti.duration = 0.5f;
         confetti.lifetime = 1.0f;  // it still "plays", but emits nothing after half a second
     },
     0.5f + 1.0f},
    {"AnAnimatorTriggerThatATransitionWillTake",
     [](World& w) {
         SceneObject& o = w.createObject("Director");
         auto& animator = o.addComponent<platform::Animator>();
         animator.controller = twoStates();
         // Starts the animator while the object is active, so that it is already in its first
         // state when the trigger is set.
         w.runFrame(kFrame);
         o.setActive(false);
         animator.setTrigger("InGame");  // inactive: waits for the next per-frame step
         o.setActive(true);
     },
     kFrame},
};

INSTANTIATE_TEST_SUITE_P(World, NeedsFrames, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<IdleCase>& p) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and made of letters and digits.
                             return std::string(p.param.name);
                         });

TEST(NeedsFramesWhenPaused, TweensAndDelayedDestructionsWaitForTimeToRunAgain) {
    World world;
    world.runFrame(kFrame);
    platform::tweens::move(world.createObject("Box"), {0, 5, 0}, 0.5f);
    world.destroy(world.createObject("Puff"), 0.3f);
    // Starts the work, so that the pause below catches it halfway and not before it began.
    world.runFrame(kFrame);
    ASSERT_TRUE(world.needsFrames());

    world.setTimeScale(0.0f);
    EXPECT_FALSE(world.needsFrames()) << "nothing can move while time stands still";
    // The paused work must be kept, not dropped: once time runs again, the world asks for frames
    // again.
    world.setTimeScale(1.0f);
    EXPECT_TRUE(world.needsFrames());
}

TEST(NeedsFramesAnimator, ATriggerThatNoTransitionTakesKeepsNoFramesComing) {
    World world;
    // The sink is shared by the whole process, so the old one is kept and put back at the end.
    // Until then messages are discarded.
    const platform::Log::Sink previous =
        platform::Log::setSink([](platform::LogLevel, std::string_view) {});
    SceneObject& o = world.createObject("Director");
    auto& animator = o.addComponent<platform::Animator>();
    animator.controller = twoStates();
    world.runFrame(kFrame);
    world.runFrame(kFrame);
    animator.setTrigger("Unknown");
    world.runFrame(kFrame);
    // The trigger stays set for good, so a world that counted set triggers, and not those a
    // transition can take, would never go quiet.
    EXPECT_TRUE(animator.isTriggerSet(platform::Animator::StringToHash("Unknown")));
    EXPECT_FALSE(world.needsFrames());
    platform::Log::setSink(previous);
}

}  // namespace
