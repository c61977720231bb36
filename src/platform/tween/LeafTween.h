#pragma once

// A tween that drives one value from a start, read when it first advances, to an end.
// Subclasses say how to read the start, write an intermediate value and write the end.

#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/tween/TweenCore.h"

namespace platform {

class LeafTween : public TweenCore {
public:
    // `target` is the object the tween drives, or nullptr for a tween of a plain value.
    LeafTween(TweenSystem& owner, float length, SceneObject* target);

    bool targetsLive() const final;
    void advanceTo(double localTime, double zeroOffset) final;

protected:
    // `object` is the live target (nullptr for an untargeted tween).
    // Reads the start value; answers false when the tween cannot start.
    virtual bool begin(SceneObject* object) = 0;
    // Writes the value at `progress`, the share of the duration played, in [0, 1).
    virtual void apply(SceneObject* object, float progress) = 0;
    // Writes the end value.
    virtual void finish(SceneObject* object) = 0;

    float eased(float progress) const { return evaluate(ease, progress); }

private:
    Handle<SceneObject> target_;
    bool targeted_;
};

}  // namespace platform
