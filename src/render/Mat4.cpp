/*
 * Builds the renderer's camera matrices and carries points through them. Points are column
 * vectors, so in a product the right-hand matrix acts first: projection * view takes a world point
 * to eye space, then to clip space. The view matrix flips z to point backward, and both
 * projections expect that sign.
 */
#include "render/Mat4.h"

#include <cmath>
#include <numbers>

namespace render {

// The result goes into a separate matrix, so a and b stay intact while their entries are still
// being read.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.at(r, k) * b.at(k, c);
            out.at(r, c) = sum;
        }
    }
    return out;
}

platform::Vec3 transformPoint(const Mat4& matrix, platform::Vec3 p) {
    const float v[4] = {p.x, p.y, p.z, 1.0f};
    float o[4] = {0, 0, 0, 0};
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k)
            o[r] += matrix.at(r, k) * v[k];
    }
    if (o[3] == 0.0f) return {o[0], o[1], o[2]};
    return {o[0] / o[3], o[1] / o[3], o[2] / o[3]};
}

// This is the bottom row of the product in transformPoint, before its division. With perspective()
// * viewMatrix(), a point 5 units ahead has eye z -5 and w 5.
float clipW(const Mat4& matrix, platform::Vec3 p) {
    return matrix.at(3, 0) * p.x + matrix.at(3, 1) * p.y + matrix.at(3, 2) * p.z + matrix.at(3, 3);
}

Mat4 viewMatrix(platform::Vec3 position, platform::Quat rotation, float rollDegrees) {
    const platform::Quat roll = platform::Quat::angleAxis(rollDegrees, platform::Vec3::forward());
    // The roll stands on the right, so it turns about the camera's own forward axis before
    // rotation is applied.
    const platform::Quat inverse = platform::normalized(rotation * roll).inverse();
    const platform::Vec3 axes[3] = {inverse * platform::Vec3{1, 0, 0},
                                    inverse * platform::Vec3{0, 1, 0},
                                    inverse * platform::Vec3{0, 0, 1}};
    const platform::Vec3 t = inverse * (-position);
    Mat4 view;
    // Eye x and y are the camera's right and up; eye z is its backward axis.
    const float flip[3] = {1.0f, 1.0f, -1.0f};
    const float translation[3] = {t.x, t.y, t.z};
    // Each turned world axis fills one column; flip negates the whole third row, translation
    // included.
    for (int r = 0; r < 3; ++r) {
        view.at(r, 0) = flip[r] * (r == 0 ? axes[0].x : r == 1 ? axes[0].y : axes[0].z);
        view.at(r, 1) = flip[r] * (r == 0 ? axes[1].x : r == 1 ? axes[1].y : axes[1].z);
        view.at(r, 2) = flip[r] * (r == 0 ? axes[2].x : r == 1 ? axes[2].y : axes[2].z);
        view.at(r, 3) = flip[r] * translation[r];
    }
    return view;
}

Mat4 perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    // Dividing by 360 rather than 180 halves the angle as it becomes radians: 90 degrees gives
    // tan(45 degrees), so f is 1.
    const float f = 1.0f / std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.0f);
    Mat4 p;
    // Mat4 starts as the identity; its 1 at (3, 3) would otherwise be added to w.
    p.m.fill(0.0f);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    // Depth after the division by w runs from -1 at nearPlane to 1 at farPlane.
    p.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    p.at(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    p.at(3, 2) = -1.0f;
    return p;
}

Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane,
                  float farPlane) {
    // The identity's last row stays, so w remains 1 and no perspective division takes effect.
    Mat4 o;
    o.at(0, 0) = 2.0f / (right - left);
    o.at(1, 1) = 2.0f / (top - bottom);
    o.at(2, 2) = -2.0f / (farPlane - nearPlane);
    o.at(0, 3) = -(right + left) / (right - left);
    o.at(1, 3) = -(top + bottom) / (top - bottom);
    o.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return o;
}

}  // namespace render
