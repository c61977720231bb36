#pragma once

// The UI framework's canvas: names a canvas so that code can find it
// (UiSystem::findCanvas) while it is enabled. It sits beside the engine Canvas that does
// the drawing.

#include <string>

#include "platform/Component.h"

namespace platform {

class UiCanvas : public Component {
public:
    std::string canvasName;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
