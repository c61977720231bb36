#include "board/ClearSight.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using platform::Vec3;

// Samples along each edge of a face.
constexpr int kSamples = 6;

// Whether the segment from `from` to `to` passes through the box (slab test).
bool crosses(const TowerBox& box, Vec3 from, Vec3 to) {
    const float h = box.side / 2;
    const std::array<float, 3> lo{box.base.x - h, box.base.y, box.base.z - h};
    const std::array<float, 3> hi{box.base.x + h, box.base.y + box.height, box.base.z + h};
    const std::array<float, 3> o{from.x, from.y, from.z};
    const std::array<float, 3> d{to.x - from.x, to.y - from.y, to.z - from.z};
    float enter = 0.0f, leave = 1.0f;
    for (std::size_t a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-9f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float t0 = (lo[a] - o[a]) / d[a];
        float t1 = (hi[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

struct Face {
    Vec3 corner, u, v, normal;  // the face is corner + s u + t v, s and t in 0 ... 1
};

// The faces of a box that the eye could see: the roof and the sides turned toward it.
std::vector<Face> facesToward(const TowerBox& b, Vec3 eye) {
    const float h = b.side / 2;
    const Vec3 c = b.base;
    const float top = c.y + b.height;
    std::vector<Face> faces;
    if (eye.y > top) {
        faces.push_back({{c.x - h, top, c.z - h}, {b.side, 0, 0}, {0, 0, b.side}, {0, 1, 0}});
    }
    if (eye.z < c.z - h) {
        faces.push_back({{c.x - h, c.y, c.z - h}, {b.side, 0, 0}, {0, b.height, 0}, {0, 0, -1}});
    }
    if (eye.z > c.z + h) {
        faces.push_back({{c.x - h, c.y, c.z + h}, {b.side, 0, 0}, {0, b.height, 0}, {0, 0, 1}});
    }
    if (eye.x < c.x - h) {
        faces.push_back({{c.x - h, c.y, c.z - h}, {0, 0, b.side}, {0, b.height, 0}, {-1, 0, 0}});
    }
    if (eye.x > c.x + h) {
        faces.push_back({{c.x + h, c.y, c.z - h}, {0, 0, b.side}, {0, b.height, 0}, {1, 0, 0}});
    }
    return faces;
}

}  // namespace

std::vector<float> clearShares(const std::vector<TowerBox>& towers, Vec3 eye) {
    std::vector<float> shares(towers.size(), 1.0f);
    for (std::size_t i = 0; i < towers.size(); ++i) {
        double seen = 0.0, all = 0.0;
        for (const Face& f : facesToward(towers[i], eye)) {
            const float cellArea = platform::length(platform::cross(f.u, f.v)) /
                                   static_cast<float>(kSamples * kSamples);
            for (int s = 0; s < kSamples; ++s) {
                for (int t = 0; t < kSamples; ++t) {
                    const float a = (static_cast<float>(s) + 0.5f) / kSamples;
                    const float b = (static_cast<float>(t) + 0.5f) / kSamples;
                    const Vec3 p = f.corner + f.u * a + f.v * b;
                    const Vec3 toEye = eye - p;
                    const float distance = platform::length(toEye);
                    if (distance <= 0.0f) continue;
                    const float facing = platform::dot(f.normal, toEye) / distance;
                    const double weight = cellArea * facing / (distance * distance);
                    all += weight;
                    // Started a hair off the face, so that the tower does not hide itself.
                    const Vec3 from = p + f.normal * (1e-3f * towers[i].side);
                    const bool hidden =
                        std::any_of(towers.begin(), towers.end(), [&](const TowerBox& other) {
                            return &other != &towers[i] && crosses(other, from, eye);
                        });
                    if (!hidden) seen += weight;
                }
            }
        }
        if (all > 0.0) shares[i] = static_cast<float>(seen / all);
    }
    return shares;
}
