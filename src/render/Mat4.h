#pragma once

// A 4 x 4 matrix for the renderer, column-major as OpenGL reads it, with the few
// constructions a camera needs. The engine's world is left-handed (+z forward); view
// matrices turn it into OpenGL's right-handed eye space (-z forward).

#include <array>

#include "platform/Math.h"

namespace render {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    friend bool operator==(const Mat4&, const Mat4&) = default;
};

// A point through the matrix, divided by w (w of zero leaves x, y, z undivided).
platform::Vec3 transformPoint(const Mat4& matrix, platform::Vec3 point);
// The clip-space w of a point: its distance in front of a perspective camera.
float clipW(const Mat4& matrix, platform::Vec3 point);

// World to eye space for an eye at `position` turned by `rotation`, rolled by `rollDegrees`
// about its forward axis.
Mat4 viewMatrix(platform::Vec3 position, platform::Quat rotation, float rollDegrees = 0.0f);
Mat4 perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane,
                  float farPlane);

}  // namespace render
