/*
 * Looks up views and canvases in the current world and fetches the shell's canvas component from a
 * framework canvas. The lookups by name answer false when they find nothing, while the component
 * getters throw, since they return references. A caller normally finds the canvas by name first
 * and then passes it to the getter for its render mode.
 */
#include "ui/utility/UiFrameworkUtility.h"

#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"

namespace Brevant::UI::Utility {

bool UiFrameworkUtility::TryFindViewWithCategoryAndName(std::string_view uiCategory,
                                                        std::string_view uiName,
                                                        std::optional<ViewList>& views) {
    // Cleared first, so both false answers below leave no list from an earlier call.
    views.reset();
    const platform::World* world = platform::World::currentOrNull();
    if (!world) return false;
    const std::vector<platform::UiView*> found = world->ui().findViews(uiCategory, uiName);
    if (found.empty()) return false;
    // Turns the raw pointers into handles; a list that is present has at least one entry.
    views.emplace(found.begin(), found.end());
    return true;
}

bool UiFrameworkUtility::TryFindCanvasByName(std::string_view canvasName,
                                             platform::Handle<platform::UiCanvas>& canvas) {
    const platform::World* world = platform::World::currentOrNull();
    // Without a current world the canvas becomes empty and the error below is logged, whereas the
    // view lookup fails silently.
    canvas = world ? world->ui().findCanvas(canvasName) : nullptr;
    if (canvas) return true;
    platform::Log::error(std::string(canvasName) +
                         " $ that you search for this is not exist please check ");
    return false;
}

Canvas::ScreenSpaceOverlayCanvas& UiFrameworkUtility::GetCanvasScreenSpaceOverlayComponent(
    const platform::UiCanvas& canvas) {
    auto* own = canvas.object().getComponent<Canvas::ScreenSpaceOverlayCanvas>();
    if (!own) {
        throw std::runtime_error(
            "Scree space overlay canvas not assign to canvas object please make sure");
    }
    return *own;
}

Canvas::ScreenSpaceCameraCanvas& UiFrameworkUtility::GetCanvasScreenSpaceCameraComponent(
    const platform::UiCanvas& canvas) {
    // Asks for the camera kind only; an overlay component on the same object does not satisfy it.
    auto* own = canvas.object().getComponent<Canvas::ScreenSpaceCameraCanvas>();
    if (!own) {
        throw std::runtime_error(
            "Screen space camera canvas not assigned to canvas object: add a "
            "ScreenSpaceCameraCanvas beside the UI canvas");
    }
    return *own;
}

}  // namespace Brevant::UI::Utility
