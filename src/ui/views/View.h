#pragma once

// One screen of the UI shell. A view does not animate itself: Show, Hide and ForceHide go
// to the framework view (platform::UiView) on the same object, which plays the animations
// of the view's template.
//
// The framework view is a required companion: a View created on an object without one
// adds it in its creation step, so every object that carries a view carries one.
//
// While enabled, a view listens to UIDataModel::onDataUpdated (UpdateUI); subclasses that
// attach button handlers do it in their enable step after the base one and detach them in
// their disable step, so a click reaches a view only while it is enabled.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/ProgressIndicator.h"
#include "platform/ui/UiView.h"
#include "ui/model/UIDataModel.h"

namespace Brevant::UI::Views {

class View : public platform::Component {
public:
    // Show with the show animation.
    void Show();
    // Hide with the hide animation.
    void Hide();
    // Hide at once, stopping any animation.
    void ForceHide();

    virtual void UpdateUI(const Model::UIDataModel& data) = 0;
    // Part of every view's contract; the shell never calls them.
    virtual void ShowAnimation() = 0;
    virtual void HideAnimation() = 0;

    // The framework view that Show and Hide act on (for tools): the one taken at creation,
    // or the companion on the object when this view has not been created yet (its object
    // was never active).
    platform::UiView* FrameworkView() const;

protected:
    void onCreate() final;
    void onEnable() override;
    void onDisable() override;

    platform::Handle<platform::UiView> view;
    platform::Handle<platform::ProgressIndicator> _progressIndicator;
    Model::UIDataModel _dataModel;

private:
    platform::UiView& requireFrameworkView() const;
};

}  // namespace Brevant::UI::Views
