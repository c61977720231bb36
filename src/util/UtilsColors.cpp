/*
 * Tries the colours pair by pair and stops at the first one sameColour accepts; an empty list on
 * either side gives false.
 */
#include "util/SameColour.h"
#include "util/Utils.h"

namespace Brevant::Utils {

bool Utils::CanMatchColorsLists(std::span<const platform::Color> colors1,
                                std::span<const platform::Color> colors2) {
    for (const platform::Color& x : colors1) {
        for (const platform::Color& y : colors2) {
            if (::sameColour(x, y)) return true;
        }
    }
    return false;
}

}  // namespace Brevant::Utils
