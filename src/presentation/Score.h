#pragma once

// The in-level score shown on a text label on the same object. The value jumps at once;
// the label counts up to it over half a second.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/tween/Tween.h"

class Score : public platform::Component {
public:
    // The score, including additions whose count-up is still running.
    std::int32_t scoreValue = 0;

    // Adds to the score (saturating at the 32-bit limits) and counts the label up.
    void AddValue(std::int32_t valueToAdd);
    // Doubles the score.
    void DoubleValue();
    // Puts the score back to a value it had (an undo): the count-ups still running stop,
    // and the label shows the value at once.
    void Restore(std::int32_t value);

private:
    std::vector<platform::Tween> countUps_;
};
