#pragma once

// How much of each tower an eye sees past the others: the towers as boxes, the surface of
// each that faces the eye sampled on a small grid, every sample looked at along its line
// to the eye. A quick estimate, for choosing where the camera stands; the renderer's own
// count (render::measureShown) is the measure.

#include <cstddef>
#include <vector>

#include "platform/Math.h"

struct TowerBox {
    platform::Vec3 base;  // the middle of its bottom face
    float side = 1.0f;    // its square footprint's side
    float height = 1.0f;
};

// For each tower, the share of its surface facing `eye` that no other tower hides, each
// sample weighted by the solid angle it fills (1 for a tower the eye sees no face of).
std::vector<float> clearShares(const std::vector<TowerBox>& towers, platform::Vec3 eye);

// The share of tower `index` alone. It stops early, with some share under `enough` (not
// always the exact one), once the share cannot reach `enough`: for a search that wants only
// better. `work`, when given, grows by the line tests it may have taken.
float clearShareOf(const std::vector<TowerBox>& towers, std::size_t index, platform::Vec3 eye,
                   float enough, std::size_t* work = nullptr);
