#pragma once

// A component that drives its object's RectTransform (the safe-area fitter, say). It fits
// when it is enabled, whenever the screen changes, and when a layout rebuild reaches it.

#include "platform/Component.h"

namespace platform {

class LayoutController : public Component {
public:
    // Writes the driven RectTransform values.
    virtual void applyLayout() = 0;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
