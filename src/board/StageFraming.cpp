/*
 * Finds the camera pose that fits an island into a part of the screen, and projects points through
 * such a pose. The pitch fixes the camera's axes, and the island is reduced to a few outline
 * points. A search over the distance then asks at each step whether some sideways and upward shift
 * brings all the points inside the bounds. The nearest distance found and the middle of its shifts
 * make the position. Projecting needs the same field of view and aspect as the framing used.
 */
#include "board/StageFraming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

using platform::Vec3;

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

struct Axes {
    Vec3 right, up, forward;
};

// The axes are unit vectors at right angles to each other. Pitch 0 looks along +z and 90 straight
// down; at 50 forward is about (0, -0.77, 0.64) and up (0, 0.64, 0.77).
Axes axesOf(float pitchDegrees) {
    const float pitch = pitchDegrees * kDegrees;
    const Vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
    const Vec3 up{0.0f, std::cos(pitch), std::sin(pitch)};
    return {platform::Vec3{1.0f, 0.0f, 0.0f}, up, forward};
}

// The grass corners, the underside's tip and the far edge raised by `above`. The view is convex,
// so whatever lies between these points fits once they do.
std::array<Vec3, 7> outline(const IslandExtent& island) {
    const float x = island.width / 2, z = island.depth / 2;
    return {Vec3{-x, 0.0f, -z},
            Vec3{x, 0.0f, -z},
            Vec3{-x, 0.0f, z},
            Vec3{x, 0.0f, z},
            Vec3{0.0f, -island.below, 0.0f},
            Vec3{-x, island.above, z},
            Vec3{x, island.above, z}};
}

}  // namespace

StagePose frameIsland(const IslandExtent& island, const StageFrame& frame) {
    const Axes axes = axesOf(frame.pitchDegrees);
    const float halfV = std::tan(frame.fieldOfView * kDegrees / 2);
    const float halfH = halfV * frame.aspect;
    // The area's bounds inside its margins, in normalised device coordinates; an area too
    // small for its margins shrinks to its middle.
    const auto bounds = [](float from, float span, float lowMargin, float highMargin) {
        const float low = -1.0f + 2.0f * (from + lowMargin);
        const float high = -1.0f + 2.0f * (from + span - highMargin);
        if (low <= high) return std::pair{low, high};
        const float middle = -1.0f + 2.0f * (from + span / 2);
        return std::pair{middle, middle};
    };
    // With the whole screen and the default margins this gives -0.9 to 0.9 across and, below, -0.8
    // to 0.72 upward.
    const std::pair<float, float> across =
        bounds(frame.area.x, frame.area.width, frame.sideMargin, frame.sideMargin);
    const std::pair<float, float> upward =
        bounds(frame.area.y, frame.area.height, frame.bottomMargin, frame.topMargin);
    const float left = across.first, right = across.second;
    const float bottom = upward.first, top = upward.second;
    const auto points = outline(island);

    // At distance `d` along the view, the ranges of sideways and upward offsets (along the
    // camera's right and up) that the camera may take so that every point fits; empty when
    // too close.
    struct Offsets {
        float across = 0.0f;
        float lift = 0.0f;
    };
    // Shifting along right or up leaves a point's depth unchanged, so both directions are solved
    // on their own. A point at x = 1 and depth 4, with halfH 0.5 and bounds of -0.9 and 0.9,
    // allows shifts from -0.8 to 2.8; the ranges of the points are intersected.
    const auto fits = [&](float d, Offsets* offsets) {
        float xLo = -1e30f, xHi = 1e30f, yLo = -1e30f, yHi = 1e30f;
        for (const Vec3& p : points) {
            const float depth = platform::dot(p, axes.forward) + d;
            // A point level with the camera or behind it can't be projected.
            if (depth <= 0.0f) return false;
            const float x = platform::dot(p, axes.right);
            xLo = std::max(xLo, x - right * halfH * depth);
            xHi = std::min(xHi, x - left * halfH * depth);
            const float h = platform::dot(p, axes.up);
            yLo = std::max(yLo, h - top * halfV * depth);
            yHi = std::min(yHi, h - bottom * halfV * depth);
        }
        if (xLo > xHi || yLo > yHi) return false;
        if (offsets) *offsets = {(xLo + xHi) / 2, (yLo + yHi) / 2};
        return true;
    };
    // Doubles `far` until the island fits, then halves the interval. If 11 were needed, `far`
    // would stop at 16 and the next tries would be 8, 12 and 10. `far` keeps the last distance
    // that fitted, which is why the pose uses it and not `near`.
    float near = 0.0f, far = 1.0f;
    for (int i = 0; i < 60 && !fits(far, nullptr); ++i)
        far *= 2.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = (near + far) / 2;
        (fits(mid, nullptr) ? far : near) = mid;
    }
    Offsets offsets;
    fits(far, &offsets);
    return {axes.right * offsets.across + axes.up * offsets.lift - axes.forward * far,
            platform::Quat::lookRotation(axes.forward, axes.up)};
}

// The point must lie in front of the camera, since its depth divides both coordinates. The area
// and margins of the frame play no part.
platform::Vec2 projectOnStage(const StagePose& pose, const StageFrame& frame,
                              platform::Vec3 point) {
    const Vec3 local = pose.rotation.inverse() * (point - pose.position);
    const float halfV = std::tan(frame.fieldOfView * kDegrees / 2);
    return {local.x / (local.z * halfV * frame.aspect), local.y / (local.z * halfV)};
}
