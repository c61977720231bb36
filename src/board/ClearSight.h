#pragma once

// How much of each tower an eye sees past the others: the towers as boxes, the surface of
// each that faces the eye sampled on a small grid, every sample looked at along its line
// to the eye. A quick estimate, for choosing where the camera stands; the renderer's own
// count (render::measureShown) is the measure.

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
