#pragma once

// The data a view shows. Every update of any model goes to every enabled view through the
// class-wide onDataUpdated, whichever view owns the model.

#include <cstdint>

#include "platform/Event.h"

namespace Brevant::UI::Model {

class UIDataModel {
public:
    static inline platform::Event<const UIDataModel&> onDataUpdated;

    std::int32_t TestField() const { return testField; }
    // Stores the value, then publishes the model.
    void TestField(std::int32_t value);

private:
    void Update();

    std::int32_t testField = 0;
};

}  // namespace Brevant::UI::Model
