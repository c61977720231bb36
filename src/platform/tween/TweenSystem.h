#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Random.h"

namespace platform {

class World;
struct TweenCore;

// Runs the world's tweens; World::runFrame calls update() in its tween phase.
//
// Within update(), every running tween advances by the frame's (scaled) time; sequences
// pass on to their tweens. Completions are collected with the time within the frame at
// which each tween reached its end and their callbacks run afterwards, in that order (ties
// by creation). Tweens made or resumed from a callback start advancing the frame after.
// A frame of no time (a paused world) advances nothing, not even tweens of no duration.
class TweenSystem {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x7EE7'5EEDULL;

    explicit TweenSystem(World& world);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void update(float deltaTime);
    // Stops every tween at once, without completion callbacks. Completed sequences are
    // ended too: they take no more tweens.
    void killAll();
    bool anyPlaying() const;
    // Running tweens that stand on their own; a sequence counts once, its tweens not at all.
    std::size_t playingCount() const;

    // The stream that shakes draw from, kept apart from the game's draws.
    Random& random() { return random_; }
    void seed(std::uint64_t value) { random_.seed(value); }

    World& world() const { return *world_; }

    // --- for the tween kinds ------------------------------------------------------------
    // Takes a newly made tween into the system; it runs from the next update that is not
    // already in progress.
    void adopt(TweenCore& core);
    // Puts a tween (back) into the list of running tweens, if it is not there.
    void enlist(TweenCore& core);
    // The serial of the update in progress, 0 between updates.
    std::uint64_t updateSerial() const { return inUpdate_ ? updateSerial_ : 0; }
    void runUpdateCallback(TweenCore& core);
    void recordCompletion(TweenCore& core, double frameOffset);

private:
    struct Completion {
        double frameOffset;
        std::uint64_t order;
        TweenCore* core;  // kept alive by the lists or by its sequence until the update ends
    };

    void advanceAll(double deltaTime);
    void runCompletions();
    void finishUpdate();
    void rememberFinishedSequence(const std::shared_ptr<TweenCore>& core);

    World* world_;
    Random random_{kDefaultSeed};
    std::vector<std::shared_ptr<TweenCore>> running_;
    std::vector<std::shared_ptr<TweenCore>> madeDuringUpdate_;
    std::vector<Completion> completions_;
    // Completed sequences that may resume; killAll() ends them so none outlives the world.
    std::vector<std::weak_ptr<TweenCore>> finishedSequences_;
    std::size_t finishedPruneAt_ = 64;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t updateSerial_ = 0;
    bool inUpdate_ = false;
};

}  // namespace platform
