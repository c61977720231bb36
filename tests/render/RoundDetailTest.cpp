#include <gtest/gtest.h>

#include <cmath>

#include "render/RoundDetail.h"

namespace {

using platform::ShapeKind;
using platform::Vec3;
using render::RoundDetail;
using render::ShapeInstance;

ShapeInstance shape(ShapeKind kind, Vec3 at, Vec3 size) {
    ShapeInstance s;
    s.shape = kind;
    s.position = at;
    s.scale = size;
    return s;
}

// A camera at the origin looking down the world's +z, 90 degrees tall: a thing one unit
// across at a distance of one unit spans half the framebuffer's height.
struct Camera {
    render::Mat4 view = render::viewMatrix({0, 0, 0}, platform::Quat{});
    render::Mat4 projection = render::perspective(90.0f, 1.0f, 0.1f, 500.0f);
    render::Mat4 viewProjection = projection * view;
};

TEST(RoundDetail, TheCoarsestCutWhoseOutlineStaysWithinHalfAPixel) {
    // A polygon of n sides misses its circle by r (1 - cos(pi / n)): half a pixel at a
    // width of 13.1 pixels for 8 sides, 29.3 for 12, 52.0 for 16, 116.9 for 24 and 207.7
    // for 32.
    const struct {
        const char* name;
        float pixels;
        RoundDetail detail;
    } cases[] = {
        {"nothing at all", 0.0f, RoundDetail::Sides8},
        {"a flower", 6.0f, RoundDetail::Sides8},
        {"just within eight sides", 13.0f, RoundDetail::Sides8},
        {"just beyond eight sides", 13.3f, RoundDetail::Sides12},
        {"a tree's crown", 20.0f, RoundDetail::Sides12},
        {"just within twelve sides", 29.0f, RoundDetail::Sides12},
        {"just beyond twelve sides", 29.6f, RoundDetail::Sides16},
        {"a bush", 40.0f, RoundDetail::Sides16},
        {"just beyond sixteen sides", 52.5f, RoundDetail::Sides24},
        {"a cloud puff in a landscape window", 100.0f, RoundDetail::Sides24},
        {"just within twenty-four sides", 116.5f, RoundDetail::Sides24},
        {"just beyond twenty-four sides", 117.5f, RoundDetail::Sides32},
        {"a cloud puff on a phone", 200.0f, RoundDetail::Sides32},
        {"larger than any cut allows", 5000.0f, RoundDetail::Sides32},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render::roundDetailFor(c.pixels), c.detail) << c.name;
}

TEST(RoundDetail, PixelsAcrossFollowTheDistanceTheLensAndTheFramebuffersHeight) {
    const Camera camera;
    const auto across = [&](Vec3 at, Vec3 size, int height) {
        return render::pixelsAcross(shape(ShapeKind::Sphere, at, size), camera.viewProjection,
                                    camera.projection, height);
    };
    EXPECT_NEAR(across({0, 0, 10}, {2, 2, 2}, 1000), 100.0f, 0.01f);
    EXPECT_NEAR(across({0, 0, 20}, {2, 2, 2}, 1000), 50.0f, 0.01f) << "twice as far";
    EXPECT_NEAR(across({0, 0, 10}, {2, 2, 2}, 500), 50.0f, 0.01f) << "half the pixels";
    EXPECT_NEAR(across({0, 0, 10}, {0.5f, 2, -0.5f}, 1000), 100.0f, 0.01f)
        << "the largest extent counts, whatever its sign";
    EXPECT_NEAR(across({3, 4, 10}, {2, 2, 2}, 1000), 100.0f, 0.01f)
        << "the distance along the view, not to the eye";
    EXPECT_TRUE(std::isinf(across({0, 0, -5}, {1, 1, 1}, 1000))) << "behind the eye";
    EXPECT_TRUE(std::isinf(across({0, 0, 0}, {1, 1, 1}, 1000))) << "around the eye";

    // An orthographic lens 20 units tall shows a thing 2 units across as a tenth of the
    // height, near or far.
    const render::Mat4 flat = render::orthographic(-10, 10, -10, 10, 0.1f, 500.0f);
    for (const float z : {5.0f, 50.0f}) {
        EXPECT_NEAR(render::pixelsAcross(shape(ShapeKind::Sphere, {0, 0, z}, {2, 2, 2}),
                                         flat * camera.view, flat, 1000),
                    100.0f, 0.01f);
    }
}

TEST(RoundDetail, OnlySpheresAndCylindersAreCutCoarser) {
    const Camera camera;
    const auto detailOf = [&](ShapeKind kind, float size) {
        return render::roundDetailOf(shape(kind, {0, 0, 10}, {size, size, size}),
                                     camera.viewProjection, camera.projection, 1000);
    };
    EXPECT_EQ(detailOf(ShapeKind::Sphere, 0.1f), RoundDetail::Sides8);     // 5 pixels
    EXPECT_EQ(detailOf(ShapeKind::Cylinder, 0.8f), RoundDetail::Sides16);  // 40 pixels
    EXPECT_EQ(detailOf(ShapeKind::Sphere, 2.0f), RoundDetail::Sides24);    // 100 pixels
    EXPECT_EQ(detailOf(ShapeKind::Sphere, 4.0f), RoundDetail::Sides32);    // 200 pixels
    EXPECT_EQ(detailOf(ShapeKind::Box, 0.1f), RoundDetail::Sides32);
    EXPECT_EQ(detailOf(ShapeKind::Quad, 0.1f), RoundDetail::Sides32);
}

}  // namespace
