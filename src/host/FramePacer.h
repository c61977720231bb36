#pragma once

// How much game time a frame gets, on every host: the time since the frame before, clamped
// so that a stall (a breakpoint, a hidden tab, a slow disk) never fast-forwards the game,
// and one typical frame after a pause (the host slept because nothing moved, or its page
// was hidden), so that waking up does not jump either.

namespace host {

class FramePacer {
public:
    static constexpr float kTypicalFrame = 1.0f / 60.0f;
    static constexpr float kLongestFrame = 0.1f;

    // The step of a frame that begins at `nowSeconds` (any steady clock).
    float step(double nowSeconds);
    // The next frame follows a pause.
    void pause() { resumed_ = true; }

private:
    double last_ = 0.0;
    bool resumed_ = true;
};

}  // namespace host
