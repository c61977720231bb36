#pragma once

// Camera-facing particles of a playing effect, worked out from the effect's own state
// alone (playTime, rate, lifetime, size, colour), so a picture at a given game time is the
// same on every run and needs no history.
//
// Particle k leaves the emitter at k / rate seconds of play and lives `lifetime` seconds:
// it starts a little way out from the emitter (around the foot of what raised it) and
// drifts outward on the ground plane in a direction and at a speed of its own (drawn
// from k by a fixed hash), rises a little, grows from half to one and a half times `size`
// and fades out (Confetti instead falls, swaying). An effect with a `duration` emits only that
// long after play(). At most kMaxParticlesPerEffect live at once; a stopped effect shows none.
//
// On a screen-space canvas, Confetti flakes rain from the top edge of the object's rectangle
// as small turning rectangles (addConfetti); their hues are spread around the effect's colour.

#include <vector>

#include "platform/Math.h"
#include "platform/ParticleEffect.h"
#include "render/EmitterTrails.h"
#include "render/SceneSnapshot.h"

namespace render {

inline constexpr int kMaxParticlesPerEffect = 256;

// Adds the live particles of `effect` around `emitter` (world position), sized by `scale`.
// With `trails`, each particle starts from where the emitter was when it left.
void addParticles(const platform::ParticleEffect& effect, platform::Vec3 emitter, float scale,
                  std::vector<Sprite>& out, const EmitterTrails* trails = nullptr);

// Adds the live flakes of `effect` along the top of `rect` (framebuffer pixels), `unit`
// pixels to a canvas unit, their alpha times `alpha`.
void addConfetti(const platform::ParticleEffect& effect, const platform::Rect& rect, float unit,
                 float alpha, std::vector<OverlayItem>& out);

}  // namespace render
