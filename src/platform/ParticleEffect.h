#pragma once

// A particle effect (dust, a trail) that a host draws while it plays. The game only plays
// and stops it; the look fields tell the host what to emit.

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

template <class E>
struct EnumNames;

// What an effect emits. Puff: soft round particles that drift out and rise (dust, trails).
// Confetti: small coloured flakes that flutter down, turning, in hues around `color`; on a
// screen-space canvas they rain from the top edge of the object's rectangle.
enum class ParticleStyle { Puff = 0, Confetti = 1 };

template <>
struct EnumNames<ParticleStyle> {
    static constexpr const char* names[] = {"Puff", "Confetti"};
};

class ParticleEffect : public Component {
public:
    // Whether the effect starts playing when it comes into existence.
    bool playOnStart = true;
    Color color = Color::white();
    float rate = 20.0f;     // particles per second while playing
    float lifetime = 0.5f;  // seconds a particle lives
    float size = 0.2f;      // world units across a particle (canvas units on a canvas)
    // Seconds it emits after play() (a burst); 0 emits for as long as it plays.
    float duration = 0.0f;
    ParticleStyle style = ParticleStyle::Puff;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // The burst's duration and the particles' lifetime as they play out: a confetti's are cut
    // short where the world prefers reduced motion.
    float effectiveDuration() const;
    float effectiveLifetime() const;
    static constexpr float kReducedConfettiSeconds = 0.4f;
    static constexpr float kReducedConfettiLifetime = 1.5f;
    // Seconds of scaled time since the latest play(), for a host that simulates emission.
    float playTime() const { return playTime_; }
    // Seconds of scaled time since the latest stop(), while particles may still fly.
    float stoppedTime() const { return stoppedTime_; }

    // While it emits, and for one particle lifetime after it stops (or after a burst's
    // duration has run out), as the last particles fade out.
    bool needsFrames() const override;

protected:
    void onCreate() override;
    void onUpdate(float deltaTime) override;

private:
    bool playing_ = false;
    // An explicit play() or stop() wins over playOnStart, even when it comes before the
    // effect's own start-up (an owner's start-up may run first).
    bool commanded_ = false;
    float playTime_ = 0.0f;
    bool everPlayed_ = false;
    float stoppedTime_ = 0.0f;
};

}  // namespace platform
