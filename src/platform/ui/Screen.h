#pragma once

// The device screen as the host reports it: its size in pixels and the insets of the
// notches and cut-outs. Headless runs keep the defaults: 1080 x 1920 portrait, no insets.

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

// Pixels taken from each edge of the screen by notches, rounded corners and system bars.
struct SafeAreaInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    friend constexpr bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // Both throw std::invalid_argument and keep the screen as it was when the values do not
    // describe a screen: a size below one pixel, negative or non-finite insets, or insets
    // that leave no room between them.
    void setSize(int width, int height);
    void setSafeAreaInsets(const SafeAreaInsets& insets);

    const SafeAreaInsets& safeAreaInsets() const { return insets_; }
    // The part of the screen free of insets, in pixels.
    Rect safeArea() const;

    // Raised after every change of size or insets; the UI refits its layouts on it.
    Event<> onChanged;

private:
    static void check(int width, int height, const SafeAreaInsets& insets);

    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    SafeAreaInsets insets_;
};

}  // namespace platform
