/*
 * Gives the object a framework button if it lacks one, but leaves an already assigned
 * frameworkButton alone.
 */
#include "ui/buttons/BaseButton.h"

#include "platform/SceneObject.h"

namespace UI::Scripts::Buttons {

void BaseButton::onCreate() {
    platform::UiButton* own = getComponent<platform::UiButton>();
    if (!own) own = &object().addComponent<platform::UiButton>();
    if (!frameworkButton) frameworkButton = own;
}

}  // namespace UI::Scripts::Buttons
