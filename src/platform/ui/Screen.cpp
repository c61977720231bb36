/*
 * Keeps the screen's size and insets valid as a pair and announces changes. Each setter checks its
 * new value against the stored other half, then stores, then raises onChanged. Setting equal
 * values raises it too.
 */
#include "platform/ui/Screen.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

void Screen::check(int width, int height, const SafeAreaInsets& insets) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("a screen needs at least one pixel each way, not " +
                                    std::to_string(width) + " x " + std::to_string(height));
    }
    // The finiteness test is needed for NaN, which would pass the sign test.
    for (const float inset : {insets.left, insets.right, insets.top, insets.bottom}) {
        if (!std::isfinite(inset) || inset < 0.0f) {
            throw std::invalid_argument("safe-area insets must be finite and not negative");
        }
    }
    // Insets that exactly fill an axis are refused: 100 + 100 on a height of 200 throws.
    if (insets.left + insets.right >= static_cast<float>(width) ||
        insets.top + insets.bottom >= static_cast<float>(height)) {
        throw std::invalid_argument("the safe-area insets leave no room on a " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " screen");
    }
}

void Screen::setSize(int width, int height) {
    check(width, height, insets_);
    width_ = width;
    height_ = height;
    onChanged.raise();
}

void Screen::setSafeAreaInsets(const SafeAreaInsets& insets) {
    check(width_, height_, insets);
    insets_ = insets;
    onChanged.raise();
}

// With a top inset of 100 and a bottom one of 50, 1080 x 1920 gives (0, 50, 1080, 1770).
Rect Screen::safeArea() const {
    return {insets_.left, insets_.bottom, static_cast<float>(width_) - insets_.left - insets_.right,
            static_cast<float>(height_) - insets_.top - insets_.bottom};
}

}  // namespace platform
