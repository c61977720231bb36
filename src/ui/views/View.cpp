/*
 * Passes show and hide requests to the framework view on the same object and subscribes the view
 * to model updates while it is enabled.
 */
#include "ui/views/View.h"

#include <stdexcept>

#include "platform/SceneObject.h"

namespace Brevant::UI::Views {

void View::Show() {
    // The argument tells whether to skip the animation: false here and in Hide, true in ForceHide.
    requireFrameworkView().show(false);
}

void View::Hide() {
    requireFrameworkView().hide(false);
}

void View::ForceHide() {
    requireFrameworkView().hide(true);
}

platform::UiView* View::FrameworkView() const {
    if (platform::UiView* taken = view.get()) return taken;
    return getComponent<platform::UiView>();
}

platform::UiView& View::requireFrameworkView() const {
    if (platform::UiView* framework = FrameworkView()) return *framework;
    throw std::logic_error(typeName() + " on " + object().name() +
                           " has no framework view (UiView) to show or hide");
}

void View::onCreate() {
    view = getComponent<platform::UiView>();
    if (!view) view = &object().addComponent<platform::UiView>();
    // Unlike the framework view, an indicator is not added when the object has none.
    _progressIndicator = getComponent<platform::ProgressIndicator>();
}

void View::onEnable() {
    // UpdateUI is virtual, so this pointer reaches the subclass's override.
    Model::UIDataModel::onDataUpdated.add(this, &View::UpdateUI);
}

void View::onDisable() {
    Model::UIDataModel::onDataUpdated.remove(this, &View::UpdateUI);
}

}  // namespace Brevant::UI::Views
