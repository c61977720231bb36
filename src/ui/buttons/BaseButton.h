#pragma once

// A scene button of the game: holds the framework button it drives. The framework button
// is a required companion: a BaseButton created on an object without one adds it, and
// takes it as frameworkButton when the template left that empty.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UiButton.h"

namespace UI::Scripts::Buttons {

class BaseButton : public platform::Component {
public:
    platform::Handle<platform::UiButton> frameworkButton;

protected:
    void onCreate() override;
};

}  // namespace UI::Scripts::Buttons
