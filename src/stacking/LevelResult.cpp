/*
 * Grades swipes against par: with a par of 5, seven swipes earn two stars and eight earn one.
 */
#include "stacking/LevelResult.h"

#include "util/SaturatingAdd.h"

int starsFor(std::int32_t swipes, std::int32_t par) {
    if (swipes <= par) return 3;
    if (swipes <= saturatingAdd(par, 2)) return 2;
    return 1;
}
