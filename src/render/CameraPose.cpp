/*
 * Captures a camera as a plain pose, mixes two poses, and turns a pose into view and projection
 * matrices. Poses are values, so a blend can start from one whose camera has since moved or gone.
 */
#include "render/CameraPose.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace render {

CameraPose poseOf(const platform::VirtualCamera& camera) {
    const platform::Transform& t = camera.transform();
    return {t.position(), t.rotation(), camera.lens};
}

CameraPose blendPoses(const CameraPose& from, const CameraPose& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Whatever is not mixed below comes whole from one side: from the first pose at 0.49, from the
    // second at exactly 0.5.
    CameraPose out = t < 0.5f ? from : to;
    out.position = platform::lerp(from.position, to.position, t);
    out.rotation = platform::slerp(from.rotation, to.rotation, t);
    const auto mix = [t](float a, float b) { return platform::lerp(a, b, t); };
    out.lens.fieldOfView = mix(from.lens.fieldOfView, to.lens.fieldOfView);
    out.lens.orthographicSize = mix(from.lens.orthographicSize, to.lens.orthographicSize);
    out.lens.nearClipPlane = mix(from.lens.nearClipPlane, to.lens.nearClipPlane);
    out.lens.farClipPlane = mix(from.lens.farClipPlane, to.lens.farClipPlane);
    out.lens.dutch = mix(from.lens.dutch, to.lens.dutch);
    out.lens.lensShift = from.lens.lensShift + (to.lens.lensShift - from.lens.lensShift) * t;
    return out;
}

Mat4 viewMatrix(const CameraPose& pose) {
    return viewMatrix(pose.position, pose.rotation, pose.lens.dutch);
}

Mat4 projectionMatrix(const CameraPose& pose, float aspect) {
    const platform::LensSettings& lens = pose.lens;
    const float nearPlane = std::max(lens.nearClipPlane, 1e-4f);
    // Keeps the depth range from being empty or reversed: a near plane of 0.3 with a far plane of
    // 0.1 gives 0.6 as the far plane.
    const float farPlane = std::max(lens.farClipPlane, nearPlane * 2.0f);
    Mat4 projection;
    if (lens.orthographic) {
        // The lens size is half the visible height: 5 at an aspect of 0.5 shows 10 units by 5.
        const float halfHeight = std::max(lens.orthographicSize, 1e-4f);
        const float halfWidth = halfHeight * aspect;
        projection =
            orthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    } else {
        projection =
            perspective(std::clamp(lens.fieldOfView, 1.0f, 179.0f), aspect, nearPlane, farPlane);
    }
    // A shift of 1 moves the image by its whole width (or height).
    projection.at(0, 2) -= 2.0f * lens.lensShift.x * (lens.orthographic ? 0.0f : 1.0f);
    projection.at(1, 2) -= 2.0f * lens.lensShift.y * (lens.orthographic ? 0.0f : 1.0f);
    // Without a perspective divide the shift goes into the translation column. Clip space is two
    // units wide, so a shift of 0.25 adds 0.5.
    if (lens.orthographic) {
        projection.at(0, 3) += 2.0f * lens.lensShift.x;
        projection.at(1, 3) += 2.0f * lens.lensShift.y;
    }
    return projection;
}

}  // namespace render
