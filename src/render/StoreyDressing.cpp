/*
 * Adds trims to a frame's storey boxes by comparing the shapes with one another. Each storey is
 * tested against the whole input list with standsOn: the first box found on top gives it a ledge,
 * and finding none gives it a roof cap and a housing. Trims are appended after the unchanged
 * input, so indices into the input hold for the output too, and sources grows in step.
 */
#include "render/StoreyDressing.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using platform::Color;
using platform::Vec3;

// Trims do not count as storeys, so they are not dressed again.
bool isStorey(const ShapeInstance& s) {
    return s.shape == platform::ShapeKind::Box && s.detail == platform::RenderDetail::Storey &&
           s.trim == Trim::None;
}

// The scale's sign is dropped, so side 1 is the box's local upper face even when it is mirrored.
Vec3 faceCentre(const ShapeInstance& s, float side) {
    return s.position + s.rotation * Vec3{0.0f, side * 0.5f * std::abs(s.scale.y), 0.0f};
}

Color tinted(Color c, float towardWhite) {
    return {c.r + (1.0f - c.r) * towardWhite, c.g + (1.0f - c.g) * towardWhite,
            c.b + (1.0f - c.b) * towardWhite, c.a};
}

ShapeInstance trimOf(const ShapeInstance& storey, Trim trim, Vec3 centre, Vec3 size, Color color) {
    ShapeInstance t;
    t.shape = platform::ShapeKind::Box;
    t.position = centre;
    t.rotation = storey.rotation;
    t.scale = size;
    t.color = color;
    t.castsShadow = storey.castsShadow;
    t.trim = trim;
    return t;
}

}  // namespace

bool standsOn(const ShapeInstance& upper, const ShapeInstance& lower) {
    if (!isStorey(upper) || !isStorey(lower)) return false;
    // For a lower box 4 wide, 2 high and 3 deep, the upper one's bottom may lie 0.5 above or below
    // its top and 0.35 * 3 = 1.05 off to the side.
    const Vec3 gap = faceCentre(upper, -1.0f) - faceCentre(lower, 1.0f);
    const float footprint = std::min(std::abs(lower.scale.x), std::abs(lower.scale.z));
    return std::abs(gap.y) <= 0.25f * std::abs(lower.scale.y) &&
           std::hypot(gap.x, gap.z) <= 0.35f * footprint;
}

std::vector<ShapeInstance> dressStoreys(const std::vector<ShapeInstance>& shapes,
                                        std::vector<std::size_t>* sources) {
    std::vector<ShapeInstance> out = shapes;
    if (sources) {
        sources->resize(shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i)
            (*sources)[i] = i;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const ShapeInstance& s = shapes[i];
        if (!isStorey(s)) continue;
        const Vec3 size{std::abs(s.scale.x), std::abs(s.scale.y), std::abs(s.scale.z)};
        const Vec3 top = faceCentre(s, 1.0f);
        const auto upper = std::find_if(shapes.begin(), shapes.end(),
                                        [&](const ShapeInstance& u) { return standsOn(u, s); });
        if (upper != shapes.end()) {
            // A ledge that closes the joint between the two and stands out a little.
            const Vec3 bottom = faceCentre(*upper, -1.0f);
            // Spans the gap or overlap plus 7% of the height: a storey 2 high with a gap of 0.1
            // gets 0.24.
            const float thickness = std::abs(bottom.y - top.y) + 0.07f * size.y;
            out.push_back(trimOf(s, Trim::Ledge, (top + bottom) * 0.5f,
                                 {size.x * 1.06f, thickness, size.z * 1.06f},
                                 tinted(s.color, 0.45f)));
        } else {
            // A storey 3 high gets a cap 0.3 thick, sunk 0.01 into its top; the housing then
            // starts on the cap's upper face, 0.29 up.
            const float cap = 0.1f * size.y;
            ShapeInstance roof =
                trimOf(s, Trim::Roof, top + s.rotation * Vec3{0.0f, 0.5f * cap - 0.01f, 0.0f},
                       {size.x * 1.07f, cap, size.z * 1.07f}, s.color);
            roof.mark = s.mark;  // the colour's mark, large on the roof, for the eye from above
            out.push_back(roof);
            // A small housing on the roof (stairs, a water tank), in the back left corner, clear
            // of the mark in the roof's middle.
            const Vec3 housing{size.x * 0.18f, 0.1f * size.y, size.z * 0.16f};
            const Vec3 at = top + s.rotation * Vec3{-0.33f * size.x, cap - 0.01f + 0.5f * housing.y,
                                                    0.33f * size.z};
            out.push_back(trimOf(s, Trim::Ledge, at, housing, tinted(s.color, 0.25f)));
        }
        // Gives the trims just appended, be it one ledge or a roof and its housing, the index of
        // their storey.
        if (sources) sources->resize(out.size(), i);
    }
    return out;
}

}  // namespace render
