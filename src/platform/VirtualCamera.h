#pragma once

// A virtual camera: a placement (its object's transform) and lens settings. Which virtual
// camera is live is chosen by whoever directs the view (see StateDrivenCamera); the host's
// renderer draws through the live one.

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

template <class E>
struct EnumNames;

// How the sensor's aspect is fitted to the screen's, for physical lenses.
enum class GateFit { Vertical = 0, Horizontal = 1, Fill = 2, Overscan = 3, None = 4 };

template <>
struct EnumNames<GateFit> {
    static constexpr const char* names[] = {"Vertical", "Horizontal", "Fill", "Overscan", "None"};
};

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    float dutch = 0.0f;  // roll, degrees
    Vec2 lensShift{};
    GateFit gateFit = GateFit::Horizontal;
    Vec2 sensorSize{36.0f, 24.0f};  // millimetres
    bool orthographic = false;
    bool physicalProperties = false;

    friend bool operator==(const LensSettings&, const LensSettings&) = default;
};

class VirtualCamera : public Component {
public:
    LensSettings lens;
    // When nothing directs the view, the enabled camera of highest priority is live.
    int priority = 10;
};

}  // namespace platform
