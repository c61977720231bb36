/*
 * Registers a controller with the world's UiSystem while it is enabled, fitting it on enabling.
 */
#include "platform/ui/LayoutController.h"

#include "platform/World.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void LayoutController::onEnable() {
    world()->ui().add(*this);
    applyLayout();
}

void LayoutController::onDisable() {
    world()->ui().remove(*this);
}

}  // namespace platform
