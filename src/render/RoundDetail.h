#pragma once

// How finely a round shape (a sphere or a cylinder) is cut into triangles, chosen by how
// large it shows. A flower a few pixels across drawn from a thousand triangles costs a
// software rasteriser (llvmpipe, SwiftShader) as much as a cloud, and looks the same as one
// drawn from sixty. Each shape gets the coarsest cut whose outline stays within
// kOutlineTolerancePixels of a true circle's: a regular polygon of n sides on a circle of
// radius r misses it by at most r (1 - cos(pi / n)).
//
// GL-free, so that the choice is tested headless; the shape pass draws what it picks.

#include <array>

#include "render/Mat4.h"
#include "render/SceneSnapshot.h"

namespace render {

// Named by the sides around a round shape at that detail; a sphere has half as many rings.
enum class RoundDetail { Sides8 = 0, Sides12 = 1, Sides16 = 2, Sides24 = 3, Sides32 = 4 };

inline constexpr std::size_t kRoundDetails = 5;
inline constexpr std::array<int, kRoundDetails> kSidesAround{8, 12, 16, 24, 32};
// The steps between 8 and 32 follow the sizes that the game shows, because a sphere's
// triangles grow with the square of its sides: the trees and bushes that grow when a level
// ends (15 to 30 pixels in a landscape window) would otherwise pay for 16 sides, nearly twice a
// 12-sided sphere's triangles, and the cloud puffs in a landscape window (60 to 120 pixels) for 32.
inline constexpr float kOutlineTolerancePixels = 0.5f;

// The coarsest detail whose outline keeps to the tolerance on a circle `pixelsAcross`
// pixels wide; Sides32 for anything larger than that allows.
RoundDetail roundDetailFor(float pixelsAcross);

// How many framebuffer pixels the shape's largest extent spans, seen at its centre through
// `viewProjection` on a framebuffer `viewportHeight` pixels tall (the vertical field of view
// is kept on every screen, so the height sets the scale). A shape at or behind the eye
// counts as infinitely large.
float pixelsAcross(const ShapeInstance& shape, const Mat4& viewProjection, const Mat4& projection,
                   int viewportHeight);

// The detail to draw `shape` at: Sides32 for boxes and quads, which have no detail to choose.
RoundDetail roundDetailOf(const ShapeInstance& shape, const Mat4& viewProjection,
                          const Mat4& projection, int viewportHeight);

}  // namespace render
