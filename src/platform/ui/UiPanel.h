#pragma once

// A filled rounded rectangle behind a UI object's content: the shape of cards, badges and
// buttons. It fills its object's rectangle (the RectTransform's, or the parent's when the
// object has none) and is drawn before the object's own text and its children.
//
//   {"type": "UiPanel", "color": "#FF8F00", "cornerRadius": 48,
//    "shadowColor": "#00000040", "shadowOffset": [0, -14], "shadowSoftness": 0}
//
// The shadow is a copy of the shape in `shadowColor`, moved by `shadowOffset` and blurred
// over `shadowSoftness` canvas units: a hard, darker copy reads as the lip under a button,
// a soft one as a card lifted off the screen. On a button that is held down the panel and
// everything on it sink by the shadow's offset onto the lip. Lengths are canvas units; a
// radius larger than half the shorter side is drawn as half of it.

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class UiPanel : public Component {
public:
    Color color = Color::white();
    float cornerRadius = 24.0f;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vec2 shadowOffset{0.0f, -12.0f};
    float shadowSoftness = 0.0f;
    // A border inside the panel's edge, drawn when its width is above zero.
    Color outlineColor = Color::white();
    float outlineWidth = 0.0f;
};

}  // namespace platform
