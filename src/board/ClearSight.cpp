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

// The towers that could stand between any point of `tower` and the eye. Every line from the
// tower to the eye stays, seen from above, within the tower's half diagonal of the line from
// its middle to the eye, and never further behind it: a tower whose footprint cannot reach
// that band hides nothing of it. And every such line rises toward an eye above it at least
// as fast as the one from the far bottom corner: a tower lower than that line where it
// stands hides nothing either.
std::vector<const TowerBox*> inTheWay(const std::vector<TowerBox>& towers, const TowerBox& tower,
                                      Vec3 eye) {
    constexpr float kHalfDiagonal = 0.7072f;  // a little over sqrt(2) / 2
    const float toEyeX = eye.x - tower.base.x;
    const float toEyeZ = eye.z - tower.base.z;
    const float level = std::sqrt(toEyeX * toEyeX + toEyeZ * toEyeZ);
    std::vector<const TowerBox*> found;
    for (const TowerBox& other : towers) {
        if (&other == &tower) continue;
        const float reach = (tower.side + other.side) * kHalfDiagonal;
        const float x = other.base.x - tower.base.x;
        const float z = other.base.z - tower.base.z;
        if (level > 1e-6f) {
            const float along = (x * toEyeX + z * toEyeZ) / level;
            const float across = std::abs(x * toEyeZ - z * toEyeX) / level;
            if (along < -reach || across > reach) continue;
            const float ownReach = tower.side * kHalfDiagonal;
            const float rise = eye.y - tower.base.y;
            const float travelled = (along - reach) / (level + ownReach);
            if (rise > 0.0f && travelled > 0.0f &&
                other.base.y + other.height < tower.base.y + rise * travelled)
                continue;
        } else if (std::abs(x) > reach || std::abs(z) > reach) {
            continue;  // the eye straight above: only what overlaps the tower is in the way
        }
        found.push_back(&other);
    }
    return found;
}

}  // namespace

float clearShareOf(const std::vector<TowerBox>& towers, std::size_t index, Vec3 eye, float enough,
                   std::size_t* work) {
    const TowerBox& tower = towers[index];
    const std::vector<const TowerBox*> others = inTheWay(towers, tower, eye);
    std::vector<Face> faces = facesToward(tower, eye);
    // All of the weight first, so that hidden samples can be counted against it as they come.
    struct Sample {
        Vec3 from;
        double weight;
    };
    std::vector<Sample> samples;
    double all = 0.0;
    for (const Face& f : faces) {
        const float cellArea =
            platform::length(platform::cross(f.u, f.v)) / static_cast<float>(kSamples * kSamples);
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
                samples.push_back({p + f.normal * (1e-3f * tower.side), weight});
            }
        }
    }
    if (work) *work += samples.size() * std::max<std::size_t>(others.size(), 1);
    if (all <= 0.0) return 1.0f;
    double seen = 0.0, hidden = 0.0;
    const double mostHidden = (1.0 - static_cast<double>(enough)) * all;
    for (const Sample& sample : samples) {
        const bool covered = std::any_of(others.begin(), others.end(), [&](const TowerBox* other) {
            return crosses(*other, sample.from, eye);
        });
        if (!covered) {
            seen += sample.weight;
            continue;
        }
        hidden += sample.weight;
        if (hidden > mostHidden) return static_cast<float>((all - hidden) / all);
    }
    return static_cast<float>(seen / all);
}

std::vector<float> clearShares(const std::vector<TowerBox>& towers, Vec3 eye) {
    std::vector<float> shares(towers.size(), 1.0f);
    for (std::size_t i = 0; i < towers.size(); ++i)
        shares[i] = clearShareOf(towers, i, eye, 0.0f);
    return shares;
}
