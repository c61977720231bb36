/*
 * Builds, combines and takes apart rotations held as quaternions, and prints the value types.
 * Euler angles become a product of three axis turns, and eulerDegrees undoes exactly that product,
 * so the two must change together. The rotation formulas assume unit quaternions; normalized
 * restores unit length where rounding or a caller's input may have lost it.
 */
#include "platform/Math.h"

#include <algorithm>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign of its input, so negative angles need a full turn added: -450 gives -90,
// then 270.
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a value a hair below 360 can round back up to 360
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Vec3 normalized(Vec3 a) {
    const float len = length(a);
    return len > 0.0f ? a / len : Vec3{};
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = platform::normalized(axis);
    // A quaternion stores half the angle: 90 degrees about +y gives about (0, 0.707, 0, 0.707).
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::fromEulerDegrees(Vec3 degrees) {
    const Quat qx = angleAxis(degrees.x, {1, 0, 0});
    const Quat qy = angleAxis(degrees.y, {0, 1, 0});
    const Quat qz = angleAxis(degrees.z, {0, 0, 1});
    // The rightmost factor acts first, which gives the order z, x, y.
    return qy * qx * qz;
}

Vec3 Quat::eulerDegrees() const {
    // Inverse of fromEulerDegrees (R = Ry * Rx * Rz).
    const Quat q = platform::normalized(*this);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    // Within about 0.26 degrees of straight up or down, yaw and roll turn about nearly the same
    // line and only their combination can be recovered. Pitch 90, yaw 30, roll 10 comes back as
    // about (90, 20, 0), which is the same rotation.
    if (std::abs(sinX) < 0.99999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: fold the roll into the yaw.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    }
    return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = platform::normalized(forward);
    if (length(f) == 0.0f) return identity();
    Vec3 r = cross(up, f);
    if (length(r) < 1e-6f) {
        // forward is parallel to the hint: pick any perpendicular right axis
        r = cross(std::abs(f.y) < 0.9f ? Vec3::up() : Vec3{1, 0, 0}, f);
    }
    // With f and r both unit length and perpendicular, the cross product below is a unit vector
    // too.
    r = platform::normalized(r);
    const Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch makes s four times one quaternion component, chosen so that the divisor stays
    // well away from zero. Facing (0, 0, -1) with +y up gives a trace of -1 and m11 = 1 as the
    // largest diagonal entry, so s = 4 and the result is (0, 1, 0, 0), a half turn about y.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return platform::normalized(q);
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Gives the same result as q * v * inverse(q) with fewer multiplications, but only for a unit q.
Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

Quat normalized(Quat q) {
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len == 0.0f) return Quat::identity();
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

Quat slerp(Quat a, Quat b, float t) {
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Below about 1.8 degrees between the quaternions, sinTheta gets too small to divide by, so a
    // straight blend brought back to unit length takes over.
    if (cosTheta > 0.9995f) {
        return normalized(
            Quat{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)});
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

float angleBetween(Quat a, Quat b) {
    // From the rotation that takes a to b: atan2 stays exact for tiny angles, where acos of
    // a dot product near 1 cannot resolve anything below about 0.05 degrees in floats.
    const Quat r = normalized(a).inverse() * normalized(b);
    const float sinHalf = length(Vec3{r.x, r.y, r.z});
    // Taking the absolute w makes q and -q agree and keeps the result within 0 to 180.
    return 2.0f * std::atan2(sinHalf, std::abs(r.w)) * kRadToDeg;
}

std::ostream& operator<<(std::ostream& out, Vec2 v) {
    return out << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& out, Vec3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& out, Quat q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace platform
