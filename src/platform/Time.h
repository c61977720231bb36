#pragma once

// Game time and the clocks that drive it. A host asks its clock for the length of each
// frame and hands it to World::runFrame; a VirtualClock makes every run repeatable.

#include <chrono>
#include <cstdint>

namespace platform {

struct Time {
    double time = 0.0;          // scaled seconds since the world began
    double unscaledTime = 0.0;  // real seconds since the world began
    float deltaTime = 0.0f;     // scaled length of the current frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;        // global time scale; 0 pauses scaled time
    float fixedDeltaTime = 0.02f;  // fixed simulation step, scaled by the time scaler
    std::uint64_t frameCount = 0;  // frames run so far, the current one included
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call: one typical frame).
    virtual float nextFrame() = 0;
};

// A fixed step per frame: tests, tools and headless runs are deterministic.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(float step = 1.0f / 60.0f) : step_(step) {}
    float nextFrame() override { return step_; }
    float step() const { return step_; }

private:
    float step_;
};

// Wall-clock frame lengths, capped so that a stall (a breakpoint, a hidden browser tab)
// does not fast-forward the game.
class RealClock final : public Clock {
public:
    explicit RealClock(float maxFrame = 0.1f) : maxFrame_(maxFrame) {}
    float nextFrame() override;

private:
    using SteadyClock = std::chrono::steady_clock;
    float maxFrame_;
    SteadyClock::time_point last_{};
    bool started_ = false;
};

}  // namespace platform
