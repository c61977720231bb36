#pragma once

// The shell's canvas for an engine canvas that renders in screen space, an overlay, drawn over
// everything.

#include "ui/canvas/Canvas.h"

namespace Brevant::UI::Canvas {

class ScreenSpaceOverlayCanvas : public Canvas {
protected:
    void CheckCanvasType() override;
};

}  // namespace Brevant::UI::Canvas
