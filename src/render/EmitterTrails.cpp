/*
 * Keeps a short position history for each playing particle effect and answers where its emitter
 * was at an earlier play time. record() rebuilds the list of tracks from the world on each call,
 * carrying over the samples of plays that go on, and positionAt() interpolates between them.
 */
#include "render/EmitterTrails.h"

#include <algorithm>

#include "platform/Transform.h"

namespace render {

const EmitterTrails::Track* EmitterTrails::find(const platform::ParticleEffect& effect) const {
    const platform::Handle<const platform::ParticleEffect> key(&effect);
    const auto it = std::find_if(tracks_.begin(), tracks_.end(),
                                 [&](const Track& t) { return t.effect == key; });
    return it == tracks_.end() ? nullptr : &*it;
}

void EmitterTrails::record(const platform::World& world) {
    std::vector<Track> next;
    for (const platform::ParticleEffect* effect : world.findAll<platform::ParticleEffect>()) {
        if (!effect->isPlaying() || effect->lifetime <= 0.0f) continue;
        const double now = effect->playTime();
        Track track{platform::Handle<const platform::ParticleEffect>(effect), {}};
        const auto old = std::find_if(tracks_.begin(), tracks_.end(),
                                      [&](const Track& t) { return t.effect == track.effect; });
        // Play time that runs backwards means a new play: after a last sample at 2.0, a play time
        // of 0.1 starts an empty track.
        if (old != tracks_.end() && !old->samples.empty() && old->samples.back().playTime <= now) {
            track.samples = std::move(old->samples);  // the same play goes on
        }
        if (track.samples.empty() || track.samples.back().playTime < now) {
            track.samples.push_back({now, effect->transform().position()});
        } else {
            // Play time stood still, so the last sample is moved instead of a second one added.
            // Sample times thus strictly increase, and positionAt() never divides by zero.
            track.samples.back().position = effect->transform().position();
        }
        // Keep what the oldest living particle needs: the samples around its emission.
        const double oldest = now - effect->lifetime;
        auto keepFrom = std::find_if(track.samples.begin(), track.samples.end(),
                                     [&](const Sample& s) { return s.playTime >= oldest; });
        // One sample before the limit stays as the left end for interpolation: with a limit of 2.0
        // and samples at 1.9 and 2.1, the one at 1.9 is kept.
        if (keepFrom != track.samples.begin()) --keepFrom;
        track.samples.erase(track.samples.begin(), keepFrom);
        next.push_back(std::move(track));
    }
    tracks_ = std::move(next);
}

platform::Vec3 EmitterTrails::positionAt(const platform::ParticleEffect& effect, double playTime,
                                         platform::Vec3 now) const {
    const Track* track = find(effect);
    if (!track || track->samples.empty() || playTime >= track->samples.back().playTime) return now;
    const auto& samples = track->samples;
    if (playTime <= samples.front().playTime) return samples.front().position;
    // The two early returns leave a time strictly inside the history, so there is a sample on both
    // sides. Between samples at 1.0 and 1.2, a time of 1.05 gives a share of 0.25.
    const auto after = std::upper_bound(samples.begin(), samples.end(), playTime,
                                        [](double t, const Sample& s) { return t < s.playTime; });
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    const auto share = static_cast<float>((playTime - a.playTime) / (b.playTime - a.playTime));
    return a.position + (b.position - a.position) * share;
}

}  // namespace render
