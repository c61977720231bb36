/*
 * Draws shapes whose signed distance is known by formula, passes their coverage to distanceFieldOf
 * and compares the returned bytes, turned back into pixels, with the formula. The same function of
 * x and y serves twice in each case: its sign makes the coverage bitmap, and its value at the
 * pixel centres is the truth to compare with. Bitmaps without an outline and one without width are
 * checked apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "render/DistanceField.h"

namespace {

constexpr int kSize = 48;
constexpr std::uint8_t kOnEdge = 128;
// With 128 on the edge a byte reaches 128 / 16 = 8 pixels outside and 127 / 16 = 7.9 inside, which
// is why the comparison below stops at 7.
constexpr float kUnitsPerPixel = 16.0f;

// The coverage of a shape given by its signed distance (positive inside), by 8x8 samples a
// pixel: what a rasteriser's anti-aliasing gives.
std::vector<std::uint8_t> rasterise(const std::function<float(float, float)>& inside) {
    std::vector<std::uint8_t> out(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 8; ++sy)
                for (int sx = 0; sx < 8; ++sx)
                    hits += inside(x + (sx + 0.5f) / 8, y + (sy + 0.5f) / 8) > 0.0f;
            // Scales 0 to 64 hits to 0 to 255; a half covered pixel has 32 hits, which is 127.5
            // and rounds to 128, the edge value.
            out[static_cast<std::size_t>(y * kSize + x)] =
                static_cast<std::uint8_t>(std::lround(hits * 255.0 / 64.0));
        }
    }
    return out;
}

// Undoes the field's encoding: a byte of 160 is (160 - 128) / 16 = 2 pixels inside, and 96 is 2
// pixels outside.
float distanceAt(const std::vector<std::uint8_t>& field, int x, int y) {
    return (static_cast<float>(field[static_cast<std::size_t>(y * kSize + x)]) - kOnEdge) /
           kUnitsPerPixel;
}

TEST(DistanceField, MeasuresTheDistanceToTheOutlineInsideAndOutside) {
    struct Case {
        const char* name;
        std::function<float(float, float)> shape;  // signed distance, positive inside
    };
    const Case cases[] = {
        {"a disc", [](float x, float y) { return 12.0f - std::hypot(x - 24.0f, y - 24.0f); }},
        {"an edge between pixel centres", [](float x, float) { return 20.3f - x; }},
        {"a ring (a hole inside)",
         [](float x, float y) {
             // Ink lies between the radii 7 and 15, so the distance is to whichever of the two
             // circles is nearer and is at most 4.
             return 4.0f - std::abs(std::hypot(x - 24.0f, y - 24.0f) - 11.0f);
         }},
        {"a square's corner seen diagonally",
         [](float x, float y) {
             // How far the point lies beyond the half side of 8 on each axis. Both are above zero
             // only off a corner, where the distance is to the corner point: (35, 36) gives 3 and
             // 4, so 5 pixels outside. Within the square both are zero and the nearest side
             // counts.
             const float dx = std::max(std::abs(x - 24.0f) - 8.0f, 0.0f);
             const float dy = std::max(std::abs(y - 24.0f) - 8.0f, 0.0f);
             const float outside = std::hypot(dx, dy);
             return outside > 0.0f
                        ? -outside
                        : std::min(8.0f - std::abs(x - 24.0f), 8.0f - std::abs(y - 24.0f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto coverage = rasterise(c.shape);
        const auto field =
            render::distanceFieldOf(coverage.data(), kSize, kSize, kOnEdge, kUnitsPerPixel);
        // Must hold before the loops, which index the field by the bitmap's size.
        ASSERT_EQ(field.size(), coverage.size());
        // Near the outline, where outlines and shadows are drawn, within four tenths of a pixel
        // (the worst: just off a sharp corner);
        // farther out, within half a pixel.
        float nearWorst = 0.0f, farWorst = 0.0f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The field's value stands for the pixel's centre, hence the half added to both
                // coordinates.
                const float truth = c.shape(x + 0.5f, y + 0.5f);
                if (std::abs(truth) > 7.0f) continue;  // beyond what the bytes hold
                const float error = std::abs(distanceAt(field, x, y) - truth);
                (std::abs(truth) <= 3.0f ? nearWorst : farWorst) =
                    std::max(std::abs(truth) <= 3.0f ? nearWorst : farWorst, error);
                // Nearer to the outline than this, an error within the bound of 0.4 could already
                // turn the sign.
                if (std::abs(truth) >= 0.5f) {
                    EXPECT_EQ(distanceAt(field, x, y) > 0.0f, truth > 0.0f)
                        << "the wrong side at " << x << ", " << y;
                }
            }
        }
        EXPECT_LT(nearWorst, 0.4f) << "pixels off the true distance near the outline";
        EXPECT_LT(farWorst, 0.5f) << "pixels off the true distance";
    }
}

TEST(DistanceField, ABlankOrFullBitmapIsAllOutsideOrAllInside) {
    // With no outline to measure to, each pixel must take the end of the byte range for its side.
    const std::vector<std::uint8_t> blank(kSize * kSize, 0), full(kSize * kSize, 255);
    for (const std::uint8_t v :
         render::distanceFieldOf(blank.data(), kSize, kSize, kOnEdge, kUnitsPerPixel))
        ASSERT_EQ(v, 0);
    for (const std::uint8_t v :
         render::distanceFieldOf(full.data(), kSize, kSize, kOnEdge, kUnitsPerPixel))
        ASSERT_EQ(v, 255);
    EXPECT_TRUE(render::distanceFieldOf(blank.data(), 0, kSize, kOnEdge, kUnitsPerPixel).empty());
}

}  // namespace
