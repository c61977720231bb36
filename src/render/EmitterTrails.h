#pragma once

// Where each playing particle effect's emitter has been, so that the particles of a moving
// effect stay where they were emitted (a trail behind a gliding building) instead of
// following it about. The renderer's draw state records the world after every frame that it
// follows or draws; a particle emitted between two records is placed between them.
//
// History is kept only as long as a particle can live: a lifetime of play time per effect.
// An effect that is gone, stopped or started again loses its history.

#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ParticleEffect.h"
#include "platform/World.h"

namespace render {

class EmitterTrails {
public:
    // Notes where every playing effect is now, at its play time.
    void record(const platform::World& world);
    // Where `effect` was `playTime` seconds into its play: `now` when that is not known.
    platform::Vec3 positionAt(const platform::ParticleEffect& effect, double playTime,
                              platform::Vec3 now) const;
    void clear() { tracks_.clear(); }
    std::size_t trackedEffects() const { return tracks_.size(); }

private:
    struct Sample {
        double playTime = 0.0;
        platform::Vec3 position{};
    };
    struct Track {
        platform::Handle<const platform::ParticleEffect> effect;
        std::vector<Sample> samples;  // by play time, oldest first
    };
    const Track* find(const platform::ParticleEffect& effect) const;

    std::vector<Track> tracks_;
};

}  // namespace render
