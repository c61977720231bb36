/*
 * Measures how different two colours look to a given kind of eye. colourDifference sends both
 * through seenWith, which simulates the vision on linear RGB and converts back to sRGB, then
 * through labOf into CIELAB, and ciede2000 turns the two results into one distance. The functions
 * share no state beyond the constant matrices.
 */
#include "board/ColourVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
// In all three matrices each row sums to 1 within rounding, so white and greys come out unchanged.
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

// The sRGB curve, straight near black and a power above that: 0.5 becomes about 0.214. toDisplay
// is its inverse.
double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double toDisplay(double c) {
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

std::string_view nameOf(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal vision";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        // Leaves the switch for the final return, so a new Vision without its own case would also
        // be called tritanopia; seenWith picks its matrix the same way.
        case Vision::Tritanopia:
            break;
    }
    return "tritanopia";
}

platform::Color seenWith(platform::Color color, Vision vision) {
    if (vision == Vision::Normal) return color;
    const Matrix& m = vision == Vision::Protanopia     ? kProtanopia
                      : vision == Vision::Deuteranopia ? kDeuteranopia
                                                       : kTritanopia;
    const std::array<double, 3> in{toLinear(color.r), toLinear(color.g), toLinear(color.b)};
    std::array<float, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
        // Saturated colours can leave the displayable range: pure red under tritanopia gives about
        // 1.256 in red and -0.078 in green, which are cut to 1 and 0.
        out[i] = static_cast<float>(toDisplay(std::clamp(v, 0.0, 1.0)));
    }
    return {out[0], out[1], out[2], color.a};
}

Lab labOf(platform::Color color) {
    const double r = toLinear(color.r), g = toLinear(color.g), b = toLinear(color.b);
    // x and z are divided by the D65 white point, and the y weights already sum to 1, so white
    // gives 1 on all three axes: L is 100, a and b are 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) {
        // Near black a straight line replaces the cube root, whose slope grows without bound
        // there. The two meet at 216/24389, and black gives 16/116, hence L = 0.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ciede2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // g falls from 0.5 for greys toward 0 for strong colours, so a is stretched mostly where
    // chroma is low.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * first.a, a2 = (1.0 + g) * second.a;
    const double c1p = std::hypot(a1, first.b), c2p = std::hypot(a2, second.b);
    const auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(first.b, a1), h2 = hue(second.b, a2);
    const double dL = second.L - first.L;
    const double dC = c2p - c1p;
    double dh = 0.0;
    // A grey has no hue, so the difference stays 0 if either chroma is 0. Otherwise it takes the
    // short way round: hues 350 and 10 give -340, then 20.
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2.0));
    const double lMean = (first.L + second.L) / 2.0;
    const double cMean = (c1p + c2p) / 2.0;
    // The mean must lie on the shorter arc: 350 and 10 give 0, not 180. With a grey, whose hue
    // counts as 0, the sum is just the other colour's hue.
    double hMean = h1 + h2;
    if (c1p * c2p != 0.0) {
        if (std::abs(h1 - h2) <= 180.0) {
            hMean = (h1 + h2) / 2.0;
        } else {
            hMean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
        }
    }
    const double t =
        1.0 - 0.17 * std::cos(radians(hMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hMean)) +
        0.32 * std::cos(radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(radians(4.0 * hMean - 63.0));
    // Peaks at a mean hue of 275, among the blues, and fades within some tens of degrees. Together
    // with rC, which is near 0 for weak colours, it limits the chroma-hue cross term rT to strong
    // blues.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMeanp7 = std::pow(cMean, 7.0);
    const double rC = 2.0 * std::sqrt(cMeanp7 / (cMeanp7 + std::pow(25.0, 7.0)));
    const double sL =
        1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sC = 1.0 + 0.045 * cMean;
    const double sH = 1.0 + 0.015 * cMean * t;
    const double rT = -std::sin(radians(2.0 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2.0) + std::pow(dC / sC, 2.0) + std::pow(dH / sH, 2.0) +
                     rT * (dC / sC) * (dH / sH));
}

double colourDifference(platform::Color first, platform::Color second, Vision vision) {
    return ciede2000(labOf(seenWith(first, vision)), labOf(seenWith(second, vision)));
}
