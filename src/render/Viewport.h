#pragma once

// What a host hands the renderer for one frame, and what the renderer reports back.

namespace render {

// The framebuffer the host has bound, in pixels. The engine's Screen may be measured in
// other units (points on a high-density display); UI rectangles are mapped from the
// screen's size to this one.
struct Viewport {
    int width = 0;
    int height = 0;
    float pixelRatio = 1.0f;  // framebuffer pixels per screen unit, for the host's bookkeeping

    friend constexpr bool operator==(const Viewport&, const Viewport&) = default;
};

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;  // shapes, particles, glyphs and panels drawn
    // Triangles sent to the rasteriser, the sun's shadow map's included: what a software
    // rasteriser's one set-up thread pays for.
    long long triangles = 0;
    double cpuMilliseconds = 0.0;
};

}  // namespace render
