#pragma once

// The UI framework's progress indicator (a loading bar, a level meter): a value from 0 to
// 1 that a host draws as a filled share.

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {

class ProgressIndicator : public Component {
public:
    // Content may hold anything; value() reads it clamped.
    float progress = 0.0f;

    float value() const;
    // Clamps to 0..1 and raises onValueChanged when the value changes. Throws
    // std::invalid_argument for a value that is not a number, keeping the old one.
    void setValue(float value);

    Event<float> onValueChanged;
};

}  // namespace platform
