/*
 * Keeps hidden copies of a level's views and, on each level event, hides them all and shows the
 * one that fits. Initialize first has PrepareUIRequirements store the canvas component in _canvas;
 * ViewParent reads it to find where InitializeView puts the copies. The event handlers only pick a
 * slot and pass it to ShowOnly. A task view with a usable template therefore needs an earlier
 * Initialize that found a canvas.
 */
#include "ui/extension/UIHelper.h"

#include <stdexcept>
#include <string>

#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/ViewColumn.h"
#include "ui/utility/UiFrameworkUtility.h"

namespace Brevant::UI::Extension::GameManager {

using ::Brevant::GameManager::Level::LevelData;
using ::Brevant::GameManager::Level::LevelManager;
using ::Brevant::UI::Utility::UiFrameworkUtility;
using ::Brevant::UI::Views::View;

void UIHelper::Initialize(const ViewPrefab& startViewPrefab, const ViewPrefab& inGameViewPrefab,
                          const ViewPrefab& winViewPrefab, const ViewPrefab& failViewPrefab) {
    PrepareUIRequirements();
    ViewParent();  // fail before any slot changes
    // Each slot is both the argument, whose old copy is destroyed, and the target of the result,
    // so a missing template leaves it empty.
    _startView = InitializeView(startViewPrefab, _startView);
    _inGameView = InitializeView(inGameViewPrefab, _inGameView);
    _winView = InitializeView(winViewPrefab, _winView);
    _failView = InitializeView(failViewPrefab, _failView);
    // Reached even when templates were missing, so true means that the pass ran to its end, not
    // that every slot holds a copy.
    _initialized = true;
}

View* UIHelper::InitializeAndShowTaskView(const ViewPrefab& taskView) {
    // Filling the slot comes before hiding, so an error from ViewParent leaves the views on screen
    // as they were.
    _taskView = InitializeView(taskView, _taskView);
    DisableAll();
    View* task = _taskView.get();
    // By now every view is hidden, so a missing template leaves none showing.
    if (!task) return nullptr;
    task->Show();
    return task;
}

void UIHelper::DisableAll() {
    for (const auto* slot : {&_startView, &_inGameView, &_failView, &_winView, &_taskView}) {
        if (View* copy = slot->get()) copy->ForceHide();
    }
}

void UIHelper::onEnable() {
    LevelManager::OnLevelReady.add(this, &UIHelper::ShowStart);
    LevelManager::OnLevelStart.add(this, &UIHelper::ShowInGame);
    LevelManager::OnLevelFinish.add(this, &UIHelper::ShowFinish);
}

void UIHelper::onDisable() {
    // Mirrors onEnable pair by pair; a handler left behind would still be called on a disabled
    // helper.
    LevelManager::OnLevelReady.remove(this, &UIHelper::ShowStart);
    LevelManager::OnLevelStart.remove(this, &UIHelper::ShowInGame);
    LevelManager::OnLevelFinish.remove(this, &UIHelper::ShowFinish);
}

void UIHelper::ShowStart() {
    ShowOnly(_startView);
}

void UIHelper::ShowInGame() {
    ShowOnly(_inGameView);
}

void UIHelper::ShowFinish(const LevelData& data) {
    if (data.WinStatus) {
        ShowWin();
    } else {
        ShowFail();
    }
}

void UIHelper::ShowWin() {
    ShowOnly(_winView);
}

void UIHelper::ShowFail() {
    ShowOnly(_failView);
}

void UIHelper::ShowOnly(const platform::Handle<View>& slot) {
    // ForceHide skips the hide animation, so the outgoing view does not overlap the incoming one.
    // A view that is already showing is hidden and shown again.
    DisableAll();
    if (View* copy = slot.get()) copy->Show();
}

platform::Handle<View> UIHelper::InitializeView(const ViewPrefab& viewPrefab,
                                                const platform::Handle<View>& viewToFill) {
    // ViewParent is asked only for a usable template, so a missing one gives the warning and
    // nullptr even when there is no canvas.
    const bool usable = viewPrefab.component() != nullptr;
    // Where the copy goes is checked first, so that a failure loses nothing.
    platform::SceneObject* parent = usable ? &ViewParent() : nullptr;
    // Runs before the usable check returns, so a missing template also removes the slot's old
    // copy.
    if (View* old = viewToFill.get()) world()->destroy(old->object());
    if (!usable) {
        platform::Log::warning("Please Initialize UIHelper with proper view prefab");
        return nullptr;
    }
    platform::SceneObject& copy = world()->instantiate(viewPrefab.root(), parent);
    View* view = copy.getComponent<View>();
    // A new copy must stay out of sight until a level event or the task call shows it.
    view->ForceHide();
    return view;
}

void UIHelper::PrepareUIRequirements() {
    platform::Handle<platform::UiCanvas> masterCanvas;
    if (!UiFrameworkUtility::TryFindCanvasByName("MasterCanvas", masterCanvas)) {
        throw std::runtime_error(
            "Level manager can not find UI master canvas please search scene for canvas");
    }
    // Either component is stored through the common canvas type, so ViewParent need not know the
    // mode.
    switch (canvasRenderMode) {
        case platform::CanvasRenderMode::ScreenSpaceOverlay:
            _canvas = &UiFrameworkUtility::GetCanvasScreenSpaceOverlayComponent(*masterCanvas);
            break;
        case platform::CanvasRenderMode::ScreenSpaceCamera:
            _canvas = &UiFrameworkUtility::GetCanvasScreenSpaceCameraComponent(*masterCanvas);
            break;
        case platform::CanvasRenderMode::WorldSpace:
            // Assigns nothing: on a helper that never had a canvas, _canvas stays empty and
            // ViewParent throws.
            break;
    }
}

// Checks world, canvas and safe area in that order, each with its own error, so the message names
// the first thing that is absent.
platform::SceneObject& UIHelper::ViewParent() const {
    if (!world()) throw std::logic_error("UIHelper on " + object().name() + " is not in a world");
    const ::Brevant::UI::Canvas::Canvas* canvas = _canvas.get();
    if (!canvas) {
        throw std::logic_error(
            "UIHelper on " + object().name() +
            " has no master canvas to place views on: its canvasRenderMode must be "
            "ScreenSpaceOverlay (0) or ScreenSpaceCamera (1), and Initialize must have found "
            "the canvas");
    }
    platform::SafeArea* safeArea = canvas->SafeArea();
    if (!safeArea) {
        throw std::logic_error("the master canvas " + canvas->object().name() +
                               " has no safe area to place views under (its set-up failed "
                               "when it was created)");
    }
    // Views stand in the column under the safe area, when the canvas has one.
    if (auto* column = safeArea->object().getComponentInChildren<platform::ViewColumn>())
        return column->object();
    return safeArea->object();
}

}  // namespace Brevant::UI::Extension::GameManager
