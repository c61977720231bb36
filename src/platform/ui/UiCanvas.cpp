/*
 * Makes the canvas findable by name in UiSystem only while it is enabled.
 */
#include "platform/ui/UiCanvas.h"

#include "platform/World.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void UiCanvas::onEnable() {
    world()->ui().add(*this);
}

void UiCanvas::onDisable() {
    world()->ui().remove(*this);
}

}  // namespace platform
