#pragma once

// The shell's own canvas component, beside the engine canvas and the framework canvas
// on a canvas object. Its creation step finds the safe area (the parent of every view the
// UI helper places) and checks that the engine canvas renders in the mode the subclass
// stands for; a canvas that fails either raises an error that names the fault, and is not
// usable. Neither is looked up again: a safe area added later is not seen.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"

namespace Brevant::UI::Canvas {

class Canvas : public platform::Component {
public:
    // The safe-area fitter found at creation on the canvas's object or its active
    // descendants; nullptr when the creation failed.
    platform::SafeArea* SafeArea() const { return safeArea_.get(); }

protected:
    void onCreate() override;
    // Raises an error when the engine canvas does not render in the subclass's mode.
    virtual void CheckCanvasType() = 0;

    // For CheckCanvasType: raises unless the engine canvas renders in `mode`.
    void RequireRenderMode(platform::CanvasRenderMode mode) const;

    platform::Handle<platform::Canvas> _canvas;

private:
    platform::Handle<platform::SafeArea> safeArea_;
};

}  // namespace Brevant::UI::Canvas
