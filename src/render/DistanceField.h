#pragma once

// A signed distance field from an anti-aliased coverage bitmap, by an exact Euclidean
// distance transform: two separable passes (columns, then rows) of the lower envelope of
// parabolas, O(pixels), that find for every pixel the nearest pixel the outline passes
// through. A partly covered pixel places the outline inside itself by its coverage, so the
// field is sub-pixel accurate without a supersampled bitmap: within a few tenths of a pixel
// of the true distance.
//
// The field is stored as bytes: `onEdge` on the outline, growing by `unitsPerPixel` for
// every pixel inside and falling by as much outside, clamped to 0 ... 255.

#include <cstdint>
#include <vector>

namespace render {

// `coverage` is `width` x `height`, row-major, 255 fully inside.
std::vector<std::uint8_t> distanceFieldOf(const std::uint8_t* coverage, int width, int height,
                                          std::uint8_t onEdge, float unitsPerPixel);

}  // namespace render
