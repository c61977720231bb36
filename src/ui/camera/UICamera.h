#pragma once

// Holds the scene's UI camera for whoever needs it (a screen-space camera canvas, say).

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/VirtualCamera.h"

namespace Brevant::UI {
struct UiTypes;
}

namespace Brevant::UI::Camera {

class UICamera : public platform::Component {
public:
    platform::VirtualCamera* GetCamera() const { return camera.get(); }

private:
    friend struct Brevant::UI::UiTypes;

    platform::Handle<platform::VirtualCamera> camera;
};

}  // namespace Brevant::UI::Camera
