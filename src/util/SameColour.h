#pragma once

// When two colours are the same colour: the rule by which buildings stack, and therefore
// also the rule by which a level's palette may not give two letters one colour. Every
// comparison of colours in the game goes through here, so the two can never drift apart.

#include "platform/Math.h"

// The squared distance (r, g, b and a together) under which two colours are one: a
// tolerance of 1e-5 per unit, squared in single precision (just below 1e-10).
inline constexpr float kSameColourSquaredDistance = 9.9999994e-11f;

bool sameColour(platform::Color x, platform::Color y);
