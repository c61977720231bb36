#pragma once

// The UI framework's button: raises onClick when a finger taps it. Handlers are added and
// removed by object and member (platform::Event).
//
// A tap reaches the button only while it accepts taps: the button is enabled and
// interactable, its object is active and not being destroyed, it stands on an enabled
// screen-space canvas, every framework view on its object and above it is shown, and its
// RectTransform gives it a rectangle on the screen. Of several such buttons under one tap
// only the topmost gets it (see UiSystem).

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

class UiButton : public Component {
public:
    bool interactable = true;
    // What the button stands for, for the host that handles its clicks (UiSystem's
    // onButtonClicked): a name such as "undo". Empty for a button whose onClick handlers do
    // all it does.
    std::string action;

    Event<> onClick;

    bool acceptsTaps() const;
    // On the screen for a finger to reach: all that acceptsTaps() asks but interactable. A
    // button that is on the screen but not interactable shows as disabled.
    bool onScreen() const;
    // Held down: a finger went down on the button and has not come up, and the button still
    // accepts taps. Hosts draw the pressed look from it.
    bool isPressed() const;
    // Where the button is drawn, in screen pixels; none off a screen-space canvas or
    // without a RectTransform. Tools tap its centre.
    std::optional<Rect> screenRect() const;
    std::optional<Vec2> screenCenter() const;

    // A click as a tap would give it, for tools: raises onClick when the button accepts
    // taps and answers whether it did.
    bool click();

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
