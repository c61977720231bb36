#pragma once

// How much of its column's top and bottom a view keeps for its own texts and buttons on a
// portrait screen, in the column's layout units. While a view that has bands is shown, the
// column leaves the scene what the widest bands of its shown views leave (ViewColumn.h).

#include "platform/Component.h"

namespace platform {

class SceneBands : public Component {
public:
    float top = 0.0f;
    float bottom = 0.0f;
};

}  // namespace platform
