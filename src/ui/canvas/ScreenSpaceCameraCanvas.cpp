/*
 * Lets creation succeed only when the engine canvas renders in ScreenSpaceCamera mode.
 */
#include "ui/canvas/ScreenSpaceCameraCanvas.h"

namespace Brevant::UI::Canvas {

void ScreenSpaceCameraCanvas::CheckCanvasType() {
    RequireRenderMode(platform::CanvasRenderMode::ScreenSpaceCamera);
}

}  // namespace Brevant::UI::Canvas
