#pragma once

// The shell's canvas for an engine canvas that renders in screen space, in front of a camera.

#include "ui/canvas/Canvas.h"

namespace Brevant::UI::Canvas {

class ScreenSpaceCameraCanvas : public Canvas {
protected:
    void CheckCanvasType() override;
};

}  // namespace Brevant::UI::Canvas
