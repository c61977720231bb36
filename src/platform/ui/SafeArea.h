#pragma once

// The safe-area fitter: keeps its object's rectangle on the part of the screen that
// notches and cut-outs leave free (Screen::safeArea, fed by the host's insets). It drives
// its RectTransform's anchors to the safe area as seen from the parent rectangle, with no
// offsets, and follows every change of the screen at once. conformX and conformY choose
// which axes follow; an axis that does not follow stretches over the parent.
//
// A fitter added to an object without a RectTransform adds one.

#include "platform/ui/LayoutController.h"

namespace platform {

class SafeArea : public LayoutController {
public:
    bool conformX = true;
    bool conformY = true;

    void applyLayout() override;

protected:
    void onCreate() override;
};

}  // namespace platform
