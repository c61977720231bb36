/*
 * Completes a canvas on creation or throws: the safe area is found first, then the engine canvas,
 * and last the subclass's CheckCanvasType compares render modes through RequireRenderMode.
 */
#include "ui/canvas/Canvas.h"

#include <stdexcept>

#include "platform/SceneObject.h"

namespace Brevant::UI::Canvas {

void Canvas::onCreate() {
    safeArea_ = object().getComponentInChildren<platform::SafeArea>();
    if (!safeArea_) {
        throw std::runtime_error(
            "Safe Area not found please check canvas and make sure safe area component exist in "
            "child of canvas");
    }
    // Must be set before CheckCanvasType, which reads it. A missing engine canvas is not caught
    // here but in RequireRenderMode.
    _canvas = getComponent<platform::Canvas>();
    CheckCanvasType();
}

void Canvas::RequireRenderMode(platform::CanvasRenderMode mode) const {
    const platform::Canvas* engineCanvas = _canvas.get();
    if (!engineCanvas) {
        throw std::runtime_error(typeName() + " on " + object().name() +
                                 " needs an engine Canvas on the same object");
    }
    if (engineCanvas->renderMode != mode) {
        throw std::runtime_error("Canvas render mode not match with this component");
    }
}

}  // namespace Brevant::UI::Canvas
