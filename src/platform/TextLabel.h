#pragma once

// A line of text drawn by the host's text renderer.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

template <class E>
struct EnumNames;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* names[] = {"Left", "Center", "Right"};
};

class TextLabel : public Component {
public:
    std::string text;
    float fontSize = 36.0f;
    Color color = Color::white();
    // Where the text stands relative to the object's position.
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace platform
