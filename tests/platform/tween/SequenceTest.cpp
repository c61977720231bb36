// Timelines: sequences, carry-over of leftover time, start values, completion order.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "TweenFixture.h"
#include "platform/Log.h"

namespace tweentest {
namespace {

using Log = std::vector<std::string>;

TEST_F(TweenTest, AStackingSequenceEndsAfterItsTweensInTurn) {
    const float t = 0.25f;  // 15 frames
    SceneObject& b = object("building");
    Sequence s = Sequence::create(world);
    s.append(tweens::move(b, {2, 0, 0}, t).setEase(Ease::InOutQuad))
        .append(tweens::jump(b, {2, 1, 3}, 2.0f, 1, 0.3f))
        .append(tweens::shakeScale(b, 0.1f, 0.3f, 10, 50.0f));
    int landed = 0;
    s.onComplete([&] { ++landed; });
    // The move takes 0.25, the jump 0.3 and the shake 0.1, for a shake's duration comes before its
    // strength: 0.65 s, or 39 frames.
    EXPECT_FLOAT_EQ(s.duration(), t + 0.4f);

    frames(15);
    // The jump has just begun, from where the move ended.
    expectNear(b.transform().position(), {2, 0, 0});
    // 18 frames are the jump's 0.3 s. Its end is compared exactly because the shake that follows
    // changes only the scale.
    frames(18);
    EXPECT_EQ(b.transform().position(), (Vec3{2, 1, 3}));
    // Stops at frame 38, one short of the end, to show that completion does not come early.
    frames(5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(landed, 0);
    frames(1);  // 39 frames: T + 0.4
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isComplete());
    // The shake must put back exactly the scale it started from.
    EXPECT_EQ(b.transform().localScale(), Vec3::one());
}

TEST_F(TweenTest, JoinedTweensStartTogetherAfterTheTweenBefore) {
    SceneObject& n = object("notice", {3, 1.6f, -2});
    n.transform().setLocalScale({});
    std::uint64_t driftStart = 0;
    std::uint64_t shrinkStart = 0;
    // Makes an update callback that stores the number of the first frame it runs in. Zero means
    // "not yet", and the variable passed in must outlive the tween's updates.
    const auto firstFrame = [this](std::uint64_t& frame) {
        return [this, &frame] {
            if (frame == 0) frame = world.time().frameCount;
        };
    };
    Tween grow = tweens::scale(n, Vec3::one(), 0.15f).setEase(Ease::InOutBounce);
    Tween drift = tweens::move(n, {3, 11.6f, -2}, 2.0f)
                      .setEase(Ease::Linear)
                      .onUpdate(firstFrame(driftStart));
    Tween shrink =
        tweens::scale(n, {}, 1.0f).setEase(Ease::InOutQuad).onUpdate(firstFrame(shrinkStart));
    // The join starts shrink together with drift, the tween appended last, and not after it.
    Sequence s = Sequence::create(world).append(grow).append(drift).join(shrink);
    bool gone = false;
    s.onComplete([&] { gone = true; });
    // Joined tweens count by the longer one: 0.15 + max(2, 1) = 2.15.
    EXPECT_FLOAT_EQ(s.duration(), 2.15f);

    frames(9);  // 0.15 s
    EXPECT_TRUE(grow.isComplete());
    // The frame that ends grow also gives the next two their first update, so both report frame 9
    // and not 10.
    EXPECT_EQ(driftStart, 9u);
    EXPECT_EQ(shrinkStart, 9u);
    expectNear(n.transform().localScale(), Vec3::one());
    frames(60);  // 1.15 s
    EXPECT_TRUE(shrink.isComplete());
    EXPECT_EQ(n.transform().localScale(), Vec3{});
    EXPECT_TRUE(drift.isPlaying());
    // 9 + 60 + 59 = 128 frames, one short of the 129 that make 2.15 s.
    frames(59);
    EXPECT_FALSE(gone);
    frames(1);  // 2.15 s
    EXPECT_TRUE(gone);
    EXPECT_EQ(n.transform().position(), (Vec3{3, 11.6f, -2}));
}

TEST_F(TweenTest, LeftoverTimeOfAFrameFlowsIntoTheNextTweenWhichStartsWhereThePreviousEnded) {
    SceneObject& o = object("o");
    Sequence::create(world)
        .append(tweens::move(o, {1, 0, 0}, 0.1f).setEase(Ease::Linear))
        .append(tweens::move(o, {1, 2, 0}, 0.1f).setEase(Ease::Linear));
    // Three quarters of the first move's 0.1 s.
    world.runFrame(0.075f);
    expectNear(o.transform().position(), {0.75f, 0, 0});
    world.runFrame(0.075f);  // 0.025 s ends the first move, 0.05 s goes to the second
    // The second move has had half of its time, so y is 1, while x stays where the first move left
    // it.
    expectNear(o.transform().position(), {1, 1, 0});
}

TEST_F(TweenTest, StartValuesAreReadWhenATweenFirstAdvancesNotWhenItIsMade) {
    SceneObject& alone = object("alone");
    tweens::move(alone, {10, 0, 0}, 1.0f).setEase(Ease::Linear);
    alone.transform().setPosition({4, 0, 0});

    // A tween in a sequence waits for its turn, even though it was made first.
    SceneObject& queued = object("queued");
    Tween later = tweens::move(queued, {0, 0, 10}, 1.0f).setEase(Ease::Linear);
    Sequence::create(world).append(tweens::scale(queued, {2, 2, 2}, 1.0f)).append(later);

    world.runFrame(0.5f);
    // Halfway from 4 to 10 is 7. A start value read when the tween was made would give 5.
    expectNear(alone.transform().position(), {7, 0, 0});
    EXPECT_EQ(queued.transform().position(), Vec3{});
    // Moved while the scale still plays, so the waiting tween must pick up y = 5 when its turn
    // comes at 1 s. Half a second into it, y has gone from 5 to 2.5 and z from 0 to 5.
    queued.transform().setPosition({0, 5, 0});
    world.runFrame(0.5f);
    world.runFrame(0.5f);
    expectNear(queued.transform().position(), {0, 2.5f, 5});
}

TEST_F(TweenTest, CompletionCallbacksRunInTheOrderTheTweensEndThenByCreation) {
    std::vector<SceneObject*> o;
    for (int i = 0; i < 7; ++i)
        o.push_back(&object("o" + std::to_string(i)));
    const Vec3 big{2, 2, 2};
    // Declared before the tweens because the callback of "y" captures it, and assigned only
    // afterwards.
    Tween z;
    tweens::scale(*o[0], big, 0.08f).onComplete(note("x"));
    tweens::scale(*o[1], big, 0.02f).onComplete([&] {
        log.push_back("y");
        z.kill();  // z also ends in this frame, later: its callback must not run
    });
    z = tweens::scale(*o[2], big, 0.08f).onComplete(note("z"));
    Sequence s = Sequence::create(world).onComplete(note("s"));
    // s ends at 0.01 + 0.05 = 0.06 together with its last tween, and is logged before "s2" because
    // it was created first.
    s.append(tweens::scale(*o[3], big, 0.01f).onComplete(note("s1")))
        .append(tweens::scale(*o[4], big, 0.05f).onComplete(note("s2")));
    // Ends at 0.06 too, a rounding error before s and s2, and was made after them.
    tweens::scale(*o[5], big, 0.06f).onComplete(note("w"));

    // One frame longer than every tween, so all of them end in it and the order can only come from
    // their end times and creation.
    world.runFrame(0.1f);
    EXPECT_EQ(log, (Log{"s1", "y", "s", "s2", "w", "x"}));
    EXPECT_FALSE(z.isPlaying());
    // A killed tween is not complete either, although its end time has passed.
    EXPECT_FALSE(z.isComplete());
}

TEST_F(TweenTest, SettingACallbackReplacesTheOldOneAndAFailingCallbackStopsNoOther) {
    // The fixture makes the world rethrow; here errors must be caught and logged so that the
    // remaining callbacks can be seen to run.
    world.setRethrowErrors(false);
    platform::LogCapture capture;
    SceneObject& o = object("o");
    tweens::scale(o, {2, 2, 2}, 0.05f).onComplete(note("replaced")).onComplete([] {
        throw std::runtime_error("callback failed");
    });
    tweens::move(o, {1, 0, 0}, 0.05f).onUpdate([] { throw std::runtime_error("update failed"); });
    // Made last, so its callback comes due after the failing completion.
    tweens::moveY(o, 3.0f, 0.05f).onComplete(note("next"));
    world.runFrame(0.1f);
    EXPECT_EQ(log, (Log{"next"}));
    EXPECT_TRUE(capture.contains(platform::LogLevel::Error, "callback failed"));
    EXPECT_TRUE(capture.contains(platform::LogLevel::Error, "update failed"));
}

TEST_F(TweenTest, TweensMadeInACallbackStartAdvancingOnTheNextFrame) {
    SceneObject& trigger = object("trigger");
    SceneObject& o = object("o");
    SceneObject& p = object("p");
    Tween fromCompletion;
    Tween fromUpdate;
    tweens::scale(trigger, {2, 2, 2}, 0.05f)
        .onUpdate([&] {
            // An empty Tween tests false, so only the first update makes one, however often the
            // callback runs.
            if (!fromUpdate) fromUpdate = tweens::move(p, {1, 0, 0}, 1.0f).setEase(Ease::Linear);
        })
        .onComplete([&] {
            fromCompletion = tweens::move(o, {1, 0, 0}, 1.0f).setEase(Ease::Linear);
        });
    // The trigger ends halfway through this frame, but the 0.05 s left over is not handed to the
    // tweens its callbacks make.
    world.runFrame(0.1f);
    ASSERT_TRUE(fromCompletion);
    ASSERT_TRUE(fromUpdate);
    EXPECT_TRUE(fromCompletion.isPlaying());
    EXPECT_EQ(o.transform().position(), Vec3{});
    EXPECT_EQ(p.transform().position(), Vec3{});
    world.runFrame(0.1f);
    // One frame's 0.1 s of a 1 s move. Had the leftover counted, this would be 0.15.
    expectNear(o.transform().position(), {0.1f, 0, 0});
    expectNear(p.transform().position(), {0.1f, 0, 0});
}

TEST_F(TweenTest, ATweenOfNoDurationCompletesAtItsEndValueOnItsFirstAdvance) {
    // A negative duration has to behave just like zero, alone and inside a sequence.
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        log.clear();
        SceneObject& o = object("o");
        Tween alone = tweens::move(o, {5, 0, 0}, duration).onComplete(note("alone"));
        SceneObject& p = object("p");
        Sequence s = Sequence::create(world)
                         .append(tweens::move(p, {1, 0, 0}, 0.1f))
                         .append(tweens::move(p, {9, 9, 9}, duration).onComplete(note("inside")))
                         .append(tweens::scale(p, {2, 2, 2}, 0.1f));
        // Making the tween does not finish it; even with no duration it waits for a frame.
        EXPECT_TRUE(alone.isPlaying());
        world.runFrame(0.05f);
        EXPECT_TRUE(alone.isComplete());
        EXPECT_EQ(o.transform().position(), (Vec3{5, 0, 0}));
        EXPECT_EQ(log, (Log{"alone"}));
        // At 0.11 s in total the first move has ended at 0.1, the move without duration completes
        // at that same moment, and the last 0.01 s goes to the scale, so the sequence is still
        // playing.
        world.runFrame(0.06f);
        EXPECT_EQ(p.transform().position(), (Vec3{9, 9, 9}));
        EXPECT_EQ(log, (Log{"alone", "inside"}));
        EXPECT_TRUE(s.isPlaying());
    }
}

TEST_F(TweenTest, AnEmptySequenceCompletesOnItsFirstAdvanceUnlessGivenATweenBefore) {
    Sequence empty = Sequence::create(world).onComplete(note("empty"));
    SceneObject& o = object("o");
    Sequence filled = Sequence::create(world).onComplete(note("filled"));
    // Appended after creation but before any frame, which is early enough to keep the sequence
    // from completing empty.
    filled.append(tweens::move(o, {1, 0, 0}, 0.1f));
    EXPECT_TRUE(empty.isPlaying());
    world.runFrame(kFrame);
    EXPECT_EQ(log, (Log{"empty"}));
    EXPECT_TRUE(empty.isComplete());
    EXPECT_TRUE(filled.isPlaying());
    // With the frame above this makes 7, one more than 0.1 s takes.
    frames(6);
    EXPECT_EQ(log, (Log{"empty", "filled"}));
    EXPECT_EQ(o.transform().position(), (Vec3{1, 0, 0}));
}

// The camera director's way: one sequence for good, every shake appended to it, some of
// them from another tween's completion.
TEST_F(TweenTest, AppendingToACompletedSequenceResumesItFromItsEnd) {
    const Vec3 rest{0, 5, -10};
    SceneObject& camera = object("camera", rest);
    Sequence shakes = Sequence::create(world);
    int sequenceEnds = 0;
    shakes.onComplete([&] { ++sequenceEnds; });
    bool tweening = false;
    // Appends 6 frames of shaking and then 6 frames of moving back to rest; the flag drops only
    // when the move back completes.
    const auto shake = [&] {
        tweening = true;
        shakes.append(tweens::shakePosition(camera, 0.1f, 0.6f, 10, 40.0f));
        shakes.append(tweens::move(camera, rest, 0.1f).setEase(Ease::InOutQuad).onComplete([&] {
            tweening = false;
        }));
    };
    // The sequence is still empty, so it completes at once. That is the first of the counted ends.
    frames(1);
    EXPECT_EQ(sequenceEnds, 1);

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // A different place each round, so a start value kept from an earlier round would be
        // noticed.
        const Vec3 pushed = rest + Vec3{static_cast<float>(round + 1), 0, 0};
        camera.transform().setPosition(pushed);
        if (round < 3) {
            shake();
            EXPECT_TRUE(shakes.isPlaying());
            EXPECT_FALSE(shakes.isComplete());
        } else {
            SceneObject& building = object("building");
            // In this round the sequence stays complete for three frames before the append. If
            // that idle time counted, the new shake would end too early.
            tweens::scale(building, {2, 2, 2}, 3 * kFrame).onComplete(shake);
            frames(3);  // the shake is appended at the end of this frame's tween phase
            EXPECT_TRUE(shakes.isPlaying());
        }
        frames(5);
        // In the middle of the shake the camera must be away from where it was pushed.
        EXPECT_NE(camera.transform().position(), pushed);
        frames(1);  // the shake has played its full 0.1 s and stands where it began
        EXPECT_EQ(camera.transform().position(), pushed);
        EXPECT_TRUE(tweening);
        frames(6);
        EXPECT_EQ(camera.transform().position(), rest);
        EXPECT_FALSE(tweening);
        EXPECT_FALSE(shakes.isPlaying());
        // One end from the empty start and one for each round so far: round 0 gives 2.
        EXPECT_EQ(sequenceEnds, round + 2);
    }
}

TEST_F(TweenTest, KilledTweensStopAtOnceWithoutCallbacks) {
    SceneObject& o = object("o");
    Tween alone =
        tweens::move(o, {1, 0, 0}, 1.0f).onComplete(note("alone")).onUpdate(note("update"));
    SceneObject& p = object("p");
    Tween inner = tweens::move(p, {1, 0, 0}, 0.5f).onComplete(note("inner"));
    Sequence s = Sequence::create(world).append(inner).onComplete(note("sequence"));
    world.runFrame(0.25f);
    // Both tweens are under way by now, so the positions show that killing neither finishes nor
    // rewinds them.
    const Vec3 o0 = o.transform().position();
    const Vec3 p0 = p.transform().position();
    // The update callback has logged during the frame above; the log must start empty to show
    // silence after the kill.
    log.clear();

    alone.kill();
    s.kill();
    EXPECT_FALSE(alone.isPlaying());
    EXPECT_FALSE(s.isPlaying());
    // Killing a sequence also kills the tweens inside it.
    EXPECT_FALSE(inner.isPlaying());
    frames(60);
    EXPECT_EQ(o.transform().position(), o0);
    EXPECT_EQ(p.transform().position(), p0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.tweens().playingCount(), 0u);
    // Unlike a completed sequence, a killed one cannot be resumed by appending.
    EXPECT_THROW(s.append(tweens::move(p, {}, 1.0f)), std::logic_error);
}

TEST_F(TweenTest, KillingATweenInsideASequenceLeavesItsTargetAloneAndTheRestOnTime) {
    SceneObject& a = object("a");
    SceneObject& b = object("b");
    Tween first = tweens::move(a, {1, 0, 0}, 0.5f).onComplete(note("first"));
    Tween second = tweens::move(b, {1, 0, 0}, 0.5f).onComplete(note("second"));
    Sequence s = Sequence::create(world).append(first).append(second).onComplete(note("sequence"));
    first.kill();
    world.runFrame(0.5f);
    EXPECT_EQ(a.transform().position(), Vec3{});
    // The killed tween keeps its 0.5 s slot, so the second one begins only now and the sequence
    // ends at 1 s as planned.
    EXPECT_TRUE(s.isPlaying());
    world.runFrame(0.5f);
    EXPECT_EQ(b.transform().position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(log, (Log{"second", "sequence"}));  // same end: creation order
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
    SceneObject& o = object("o");
    Tween alone = tweens::move(o, {1, 0, 0}, 0.5f).onComplete(note("alone"));
    // The sequence's later tween loses its target while the first one plays.
    SceneObject& a = object("a");
    SceneObject& b = object("b");
    Tween first = tweens::move(a, {1, 0, 0}, 0.5f).onComplete(note("first"));
    Sequence s = Sequence::create(world)
                     .append(first)
                     .append(tweens::scale(b, {2, 2, 2}, 0.5f))
                     .onComplete(note("sequence"));
    world.runFrame(0.1f);
    world.destroy(o);
    world.destroy(b);
    // The targets still exist during this frame, so the reference position is taken only after it.
    world.runFrame(0.1f);  // removed at the end of this frame
    EXPECT_FALSE(alone.isPlaying());
    // One lost target stops the whole sequence, including the first tween, whose own target is
    // still there.
    EXPECT_FALSE(s.isPlaying());
    const Vec3 a0 = a.transform().position();
    frames(60);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a.transform().position(), a0);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_FALSE(alone.isComplete());
    EXPECT_FALSE(world.tweens().anyPlaying());

    // Gone before its completion's turn came within the frame: no callback either.
    SceneObject& c = object("c");
    SceneObject& d = object("d");
    // This ends at 0.05 and removes d at once, before d's tween would complete at 0.06 in the same
    // frame. A plain destroy would wait until the frame's end.
    tweens::scale(c, {2, 2, 2}, 0.05f).onComplete([&] { world.destroyImmediate(d); });
    tweens::scale(d, {2, 2, 2}, 0.06f).onComplete(note("d"));
    world.runFrame(0.1f);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, TweensFollowTheWorldTimeScale) {
    SceneObject& o = object("o");
    Tween t = tweens::move(o, {1, 0, 0}, 1.0f).setEase(Ease::Linear);
    // Set after the tween was made, so the scale must be applied frame by frame and not fixed at
    // creation.
    world.setTimeScale(0.0f);
    Tween instant = tweens::scale(o, {2, 2, 2}, 0.0f);
    frames(30);
    EXPECT_EQ(o.transform().position(), Vec3{});
    EXPECT_TRUE(instant.isPlaying());  // a paused world advances nothing
    world.setTimeScale(0.5f);
    // 60 frames at half speed are 0.5 s of tween time. The full second takes 120 frames, and the
    // next check stops one short of them.
    frames(60);
    expectNear(o.transform().position(), {0.5f, 0, 0});
    frames(59);
    EXPECT_TRUE(t.isPlaying());
    frames(1);
    EXPECT_TRUE(t.isComplete());
}

TEST_F(TweenTest, PlayingCountsTweensThatStandOnTheirOwn) {
    SceneObject& o = object("o");
    EXPECT_FALSE(world.tweens().anyPlaying());
    tweens::move(o, {1, 0, 0}, 0.1f);
    Sequence::create(world)
        .append(tweens::scale(o, {2, 2, 2}, 0.2f))
        .append(tweens::moveY(o, 2, 0.2f));
    // Three tweens exist, but the two in the sequence count as one with it.
    EXPECT_EQ(world.tweens().playingCount(), 2u);
    // 7 frames pass the single move's 6; the sequence needs 24 and is over after 27.
    frames(7);
    EXPECT_EQ(world.tweens().playingCount(), 1u);
    frames(20);
    EXPECT_FALSE(world.tweens().anyPlaying());
}

TEST_F(TweenTest, MisuseIsRefusedAndLeavesTheTweensAsTheyWere) {
    SceneObject& o = object("o");
    Sequence s = Sequence::create(world);
    Tween inS = tweens::move(o, {1, 0, 0}, 0.1f);
    s.append(inS);
    Tween running = tweens::scale(o, {2, 2, 2}, 0.1f);
    // Half of both durations, so the refusals below meet tweens that are already under way.
    world.runFrame(0.05f);

    SceneObject& spare = object("spare");
    Sequence other = Sequence::create(world);
    // A tween belongs to one sequence only, and one that has started on its own cannot be taken
    // in. A sequence cannot contain itself, and an empty handle is a bad argument.
    EXPECT_THROW(other.append(inS), std::logic_error);
    EXPECT_THROW(other.append(running), std::logic_error);
    EXPECT_THROW(other.append(other), std::logic_error);
    EXPECT_THROW(other.append(Tween{}), std::invalid_argument);
    EXPECT_THROW(s.setEase(Ease::Linear), std::logic_error);
    EXPECT_THROW(Tween{}.onComplete([] {}), std::logic_error);
    EXPECT_THROW(Sequence{}.append(tweens::move(spare, {}, 1.0f)), std::logic_error);
    // Tweens and sequences of different worlds cannot be mixed.
    World elsewhere;
    EXPECT_THROW(Sequence::create(elsewhere).append(tweens::move(spare, {}, 1.0f)),
                 std::logic_error);

    auto detached = SceneObject::createDetached("template");
    // A detached object is in no world that could advance the tween.
    EXPECT_THROW(tweens::move(*detached, {}, 1.0f), std::invalid_argument);
    EXPECT_THROW(tweens::move(spare, {}, std::numeric_limits<float>::infinity()),
                 std::invalid_argument);
    EXPECT_THROW(tweens::jump(spare, {}, 1.0f, 0, 1.0f), std::invalid_argument);
    EXPECT_THROW(tweens::shakePosition(spare, 1.0f, 1.0f, -1), std::invalid_argument);
    EXPECT_THROW(tweens::shakeScale(spare, 1.0f, 1.0f, 10, 200.0f), std::invalid_argument);
    // The getter is valid; the missing setter alone is the reason to refuse.
    EXPECT_THROW(tweens::integer(
                     world, [] { return 0; }, nullptr, 1, 1.0f),
                 std::invalid_argument);

    // Nothing was lost: the sequence and the running tween play to their ends.
    frames(6);
    EXPECT_EQ(o.transform().position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(s.isComplete());
}

}  // namespace
}  // namespace tweentest

namespace tweentest {
namespace {

// Callbacks that hold their own sequence must not keep it alive past its world.
TEST(TweenLifetimeTest, SequencesHoldingThemselvesInTheirCallbacksGoWithTheWorld) {
    std::weak_ptr<platform::TweenCore> finished;
    std::weak_ptr<platform::TweenCore> running;
    {
        World world;
        SceneObject& o = world.createObject("o");
        Sequence done = Sequence::create(world);
        // The callback holds a copy of its own sequence, so the two keep each other alive until
        // something clears the callback.
        done.onComplete([done] { (void)done.isComplete(); });
        Sequence playing = Sequence::create(world).append(tweens::move(o, {1, 0, 0}, 10.0f));
        playing.onComplete([playing] { (void)playing.isComplete(); });
        // Completes the empty sequence and leaves the 10 s one running, so both states are covered
        // when the world goes.
        world.runFrame(kFrame);
        ASSERT_TRUE(done.isComplete());
        // Weak pointers watch without owning. The local handles go before the world does, so
        // afterwards only a remaining cycle could keep a sequence alive.
        finished = done.core();
        running = playing.core();
    }
    EXPECT_TRUE(finished.expired());
    EXPECT_TRUE(running.expired());
}

}  // namespace
}  // namespace tweentest
