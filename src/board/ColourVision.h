#pragma once

// How far apart two colours look, to every eye: CIEDE2000 colour differences (Sharma, Wu
// and Dalal's formulation, CIE 2000) between colours as seen with normal vision and as
// simulated for the three dichromacies at full severity (Machado, Oliveira and Fernandes,
// 2009: a matrix applied to linear sRGB). The colours that share a level stay at least
// kDistinctColours apart in all four, so that no player has to guess which buildings stack.

#include <array>
#include <string_view>

#include "platform/Math.h"

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protanopia,
                                                Vision::Deuteranopia, Vision::Tritanopia};
// Two colours at least this far apart (CIEDE2000) are told apart at a glance.
inline constexpr double kDistinctColours = 15.0;

std::string_view nameOf(Vision vision);  // "normal vision", "protanopia", ...

struct Lab {
    double L = 0.0, a = 0.0, b = 0.0;
};

// The colour (sRGB; alpha ignored) as the eye of `vision` sees it, in sRGB.
platform::Color seenWith(platform::Color color, Vision vision);
// CIELAB (D65) of an sRGB colour.
Lab labOf(platform::Color color);
double ciede2000(const Lab& first, const Lab& second);
// The difference of two sRGB colours as the eye of `vision` sees them.
double colourDifference(platform::Color first, platform::Color second, Vision vision);
