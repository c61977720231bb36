#pragma once

// A sequence: tweens placed on one timeline. Each child starts when the sequence's clock
// reaches its start and is advanced with the sequence's time from then on, so leftover time
// flows from one child into the next within a frame.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace platform {

class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenSystem& owner) : TweenCore(owner, 0.0) {}

    bool targetsLive() const override;
    bool isSequence() const override { return true; }
    void advanceTo(double localTime, double zeroOffset) override;

    // After everything placed so far. A completed sequence resumes from its end.
    void append(TweenCore& tween);
    // At the start of the tween appended last; on a completed sequence, as append().
    void join(TweenCore& tween);

    std::size_t childCount() const { return children_.size(); }

protected:
    void killChildren() override;

private:
    struct Child {
        double start;
        std::shared_ptr<TweenCore> core;
    };

    void checkCanTake(const TweenCore& tween) const;
    void place(TweenCore& tween, double start);
    void dropFinishedChildren();

    std::vector<Child> children_;  // in order of start time
    std::size_t firstUnfinished_ = 0;
    double lastStart_ = 0.0;
};

}  // namespace platform
