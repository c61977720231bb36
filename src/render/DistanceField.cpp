#include "render/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr float kFar = 1e20f;

// Scratch space for one line.
struct Line {
    explicit Line(std::size_t longest) : f(longest), from(longest), v(longest), z(longest + 1) {}
    std::vector<float> f;
    std::vector<int> from;
    std::vector<int> v;
    std::vector<float> z;
};

// The squared distance transform of one line in place: g[q] becomes min over p of
// (q - p)^2 + g[p], by the lower envelope of the parabolas rooted at each p, and nearest[q]
// the `nearest` of the p that gives it. A line with no finite value is left as it is.
void transformLine(float* g, int* nearest, int n, std::ptrdiff_t stride, Line& line) {
    float* f = line.f.data();
    int* from = line.from.data();
    bool any = false;
    for (int q = 0; q < n; ++q) {
        f[q] = g[q * stride];
        from[q] = nearest[q * stride];
        any = any || f[q] < kFar;
    }
    if (!any) return;
    int* v = line.v.data();
    float* z = line.z.data();
    const auto meet = [&](int p, int q) {  // where the parabolas of p and q cross
        return ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
               static_cast<float>(2 * (q - p));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        float s = meet(v[k], q);
        while (k > 0 && s <= z[k]) {
            --k;
            s = meet(v[k], q);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q))
            ++k;
        const int p = v[k];
        g[q * stride] = static_cast<float>((q - p) * (q - p)) + f[p];
        nearest[q * stride] = from[p];
    }
}

// Squared distances from every pixel to the nearest seed (pixels where `seed` is true) and
// the index of that seed, by columns and then rows.
void transform(const std::vector<std::uint8_t>& seed, int width, int height,
               std::vector<float>& grid, std::vector<int>& nearest) {
    const auto size = seed.size();
    grid.assign(size, kFar);
    nearest.assign(size, -1);
    for (std::size_t i = 0; i < size; ++i) {
        if (seed[i]) {
            grid[i] = 0.0f;
            nearest[i] = static_cast<int>(i);
        }
    }
    Line line(static_cast<std::size_t>(std::max(width, height)));
    for (int x = 0; x < width; ++x)
        transformLine(grid.data() + x, nearest.data() + x, height, width, line);
    for (int y = 0; y < height; ++y) {
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * width;
        transformLine(grid.data() + row, nearest.data() + row, width, 1, line);
    }
}

}  // namespace

std::vector<std::uint8_t> distanceFieldOf(const std::uint8_t* coverage, int width, int height,
                                          std::uint8_t onEdge, float unitsPerPixel) {
    if (width <= 0 || height <= 0) return {};
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<float> share(size);
    for (std::size_t i = 0; i < size; ++i)
        share[i] = static_cast<float>(coverage[i]) * (1.0f / 255.0f);
    const auto at = [&](int x, int y) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return share[static_cast<std::size_t>(y * width + x)];
    };
    // The outline passes through partly covered pixels, where their coverage and its slope
    // say, and between a wholly covered and a wholly empty neighbour. Those pixels seed the
    // transform, each with the point of the outline it holds.
    std::vector<std::uint8_t> seed(size);
    std::vector<float> edgeX(size), edgeY(size);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * width + x);
            const float a = share[i];
            float ex = static_cast<float>(x), ey = static_cast<float>(y);
            if (a > 0.0f && a < 1.0f) {
                // Toward the inside, the outline is (0.5 - coverage) from the pixel's centre.
                const float gx = at(x + 1, y) - at(x - 1, y);
                const float gy = at(x, y + 1) - at(x, y - 1);
                const float g = std::hypot(gx, gy);
                if (g > 0.0f) {
                    ex += gx / g * (0.5f - a);
                    ey += gy / g * (0.5f - a);
                }
                seed[i] = 1;
            } else {
                // Half-way to each whole neighbour on the other side.
                const std::uint8_t opposite = coverage[i] == 0 ? 255 : 0;
                const bool left = x > 0 && coverage[i - 1] == opposite;
                const bool right = x + 1 < width && coverage[i + 1] == opposite;
                const bool below =
                    y > 0 && coverage[i - static_cast<std::size_t>(width)] == opposite;
                const bool above =
                    y + 1 < height && coverage[i + static_cast<std::size_t>(width)] == opposite;
                const int count = left + right + below + above;
                if (count == 0) continue;
                ex += 0.5f * static_cast<float>(right - left) / static_cast<float>(count);
                ey += 0.5f * static_cast<float>(above - below) / static_cast<float>(count);
                seed[i] = 1;
            }
            edgeX[i] = ex;
            edgeY[i] = ey;
        }
    }
    std::vector<float> squared;
    std::vector<int> nearest;
    transform(seed, width, height, squared, nearest);

    // The nearest seed by centre need not hold the nearest point of the outline (seeds tie,
    // and their points sit up to half a pixel off their centres): the nearest seeds of the
    // eight neighbours are candidates too.
    const auto squaredTo = [&](float x, float y, int p) {
        const auto q = static_cast<std::size_t>(p);
        const float dx = x - edgeX[q], dy = y - edgeY[q];
        return dx * dx + dy * dy;
    };
    std::vector<std::uint8_t> field(size);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * width + x);
            // Its own nearest seed and those of its eight neighbours.
            float closest = 1e12f;  // no outline anywhere
            const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, width - 1);
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
                const int* row = nearest.data() + static_cast<std::ptrdiff_t>(ny) * width;
                for (int nx = x0; nx <= x1; ++nx) {
                    if (const int p = row[nx]; p >= 0)
                        closest = std::min(
                            closest, squaredTo(static_cast<float>(x), static_cast<float>(y), p));
                }
            }
            const float distance = std::sqrt(closest);
            const bool inside = coverage[i] >= 128;
            const float value =
                static_cast<float>(onEdge) + (inside ? distance : -distance) * unitsPerPixel;
            field[i] = static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
        }
    }
    return field;
}

}  // namespace render
