/*
 * Lets creation succeed only when the engine canvas renders in ScreenSpaceOverlay mode.
 */
#include "ui/canvas/ScreenSpaceOverlayCanvas.h"

namespace Brevant::UI::Canvas {

void ScreenSpaceOverlayCanvas::CheckCanvasType() {
    RequireRenderMode(platform::CanvasRenderMode::ScreenSpaceOverlay);
}

}  // namespace Brevant::UI::Canvas
