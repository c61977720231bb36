#pragma once

// The light and air of the renderer's world: one sun, a sky-and-ground ambient term, a
// backdrop gradient and a distance haze. Colours are display (sRGB) values except where
// said; the lighting itself runs in linear light.

#include "platform/Math.h"

namespace render {

struct Look {
    // Toward the sun: high, from the left and from behind the camera, so shadows fall
    // back and to the right where the player sees them.
    platform::Vec3 sunDirection = platform::normalized(platform::Vec3{-0.45f, 0.85f, -0.4f});
    platform::Vec3 sunColor{1.05f, 0.97f, 0.88f};    // linear
    platform::Vec3 skyAmbient{0.42f, 0.48f, 0.58f};  // linear, from above
    // From below: the sky under a floating island, so undersides are not black.
    platform::Vec3 groundAmbient{0.3f, 0.33f, 0.38f};  // linear
    platform::Vec3 backdropTop{0.53f, 0.77f, 0.94f};
    platform::Vec3 backdropBottom{0.86f, 0.93f, 0.96f};
    platform::Vec3 haze{0.80f, 0.89f, 0.95f};
    float hazeStart = 45.0f;  // world units from the camera: beyond the largest board
    float hazeEnd = 140.0f;
    // Texels along each side of the sun's view, which spans the board's island. With the
    // filtered taps, 1024 draws the same soft edges as 2048 did on a phone's screen, for a
    // quarter of the depth pixels and the memory.
    int shadowMapSize = 1024;
    // Shapes larger than this (backdrops, skies) neither cast shadows nor widen the
    // sun's view of the scene.
    float largestShadowCaster = 40.0f;
};

}  // namespace render
