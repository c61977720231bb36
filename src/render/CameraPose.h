#pragma once

// Where the renderer looks from: a placement and a lens, and the matrices they give.

#include "platform/Math.h"
#include "platform/VirtualCamera.h"
#include "render/Mat4.h"

namespace render {

struct CameraPose {
    platform::Vec3 position{};
    platform::Quat rotation{};
    platform::LensSettings lens{};

    friend bool operator==(const CameraPose&, const CameraPose&) = default;
};

// The pose of a virtual camera now: its object's world position and rotation, its lens.
CameraPose poseOf(const platform::VirtualCamera& camera);

// The pose `t` of the way from `from` to `to` (0: from, 1: to): positions and lens values
// interpolate, rotations turn along the shorter arc; the projection kind and gate fit
// switch half-way.
CameraPose blendPoses(const CameraPose& from, const CameraPose& to, float t);

Mat4 viewMatrix(const CameraPose& pose);
// `aspect` is the framebuffer's width over its height. A vertical field of view is kept as
// it is on every screen; the lens shift moves the image by shares of its size.
Mat4 projectionMatrix(const CameraPose& pose, float aspect);

}  // namespace render
