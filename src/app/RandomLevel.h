#pragma once

// Random legal level files, for soaks: any size up to the limits, obstacles, towers and
// levels now and then far beyond the shipped ones. The same generator state gives the
// same text, which `skystack sim` plays again.

#include <string>

#include "platform/Random.h"

// The text of a level file that parseLevelFile accepts.
std::string randomLevelText(platform::Random& random, const std::string& name);
