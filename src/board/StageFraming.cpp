#include "board/StageFraming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using platform::Vec3;

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

struct Axes {
    Vec3 right, up, forward;
};

Axes axesOf(float pitchDegrees) {
    const float pitch = pitchDegrees * kDegrees;
    const Vec3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
    const Vec3 up{0.0f, std::cos(pitch), std::sin(pitch)};
    return {platform::Vec3{1.0f, 0.0f, 0.0f}, up, forward};
}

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
    const float side = halfH * (1.0f - 2.0f * frame.sideMargin);
    const float top = halfV * (1.0f - 2.0f * frame.topMargin);
    const float bottom = -halfV * (1.0f - 2.0f * frame.bottomMargin);
    const auto points = outline(island);

    // At distance `d` along the view, the range of heights (along the camera's up) that the
    // camera may take so that every point fits vertically; empty when too close.
    const auto fits = [&](float d, float* lift) {
        float lo = -1e30f, hi = 1e30f;
        for (const Vec3& p : points) {
            const float depth = platform::dot(p, axes.forward) + d;
            if (depth <= 0.0f) return false;
            if (std::abs(platform::dot(p, axes.right)) > side * depth) return false;
            const float h = platform::dot(p, axes.up);
            lo = std::max(lo, h - top * depth);
            hi = std::min(hi, h - bottom * depth);
        }
        if (lo > hi) return false;
        if (lift) *lift = (lo + hi) / 2;
        return true;
    };
    float near = 0.0f, far = 1.0f;
    while (!fits(far, nullptr))
        far *= 2.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = (near + far) / 2;
        (fits(mid, nullptr) ? far : near) = mid;
    }
    float lift = 0.0f;
    fits(far, &lift);
    return {axes.up * lift - axes.forward * far,
            platform::Quat::lookRotation(axes.forward, axes.up)};
}

platform::Vec2 projectOnStage(const StagePose& pose, const StageFrame& frame,
                              platform::Vec3 point) {
    const Vec3 local = pose.rotation.inverse() * (point - pose.position);
    const float halfV = std::tan(frame.fieldOfView * kDegrees / 2);
    return {local.x / (local.z * halfV * frame.aspect), local.y / (local.z * halfV)};
}
