#pragma once

// Ties the views to the level flow. A level, while it is initialised, hands the helper its
// four view templates (Initialize); the helper copies them under the master canvas's safe
// area, hidden, and from then on shows exactly one of them per level state: the start view
// when a level is ready, the in-game view when it starts, the win or the fail view when it
// finishes (on LevelData::WinStatus alone). A fifth slot, the task view, is a level's own
// extra view (InitializeAndShowTaskView); Initialize leaves it alone.
//
// The helper owns its copies: a slot's previous copy is destroyed (its whole object, at the
// end of the frame as every destruction) before the slot is filled again. Level events
// reach it only while it is enabled; a slot that is empty (or whose copy is gone) shows
// nothing.
//
// canvasRenderMode says which of the shell's canvas components to take from the master
// canvas: ScreenSpaceOverlayCanvas (0) or ScreenSpaceCameraCanvas (1). With world space (2)
// it takes none, and Initialize then fails with an error that says so, changing no slot.
//
// The shipped master canvas (templates/ui/MasterCanvas.json) carries the scene's one
// UIHelper on its root, in overlay mode, so every scene that instances it has one.

#include "level/LevelData.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/ui/Canvas.h"
#include "ui/canvas/Canvas.h"
#include "ui/views/View.h"

namespace Brevant::UI {
struct UiTypes;
}

namespace Brevant::UI::Extension::GameManager {

class UIHelper : public platform::Component {
public:
    using ViewPrefab = platform::Prefab<::Brevant::UI::Views::View>;

    // Finds the master canvas, then fills the start, in-game, win and fail slots with
    // hidden copies of the templates. A missing template logs "Please Initialize UIHelper
    // with proper view prefab" and empties its slot; the others are still filled. Raises
    // "Level manager can not find UI master canvas please search scene for canvas" when
    // there is no canvas named "MasterCanvas", and the canvas lookups' errors when it lacks
    // the configured canvas component; slots are then unchanged.
    void Initialize(const ViewPrefab& startViewPrefab, const ViewPrefab& inGameViewPrefab,
                    const ViewPrefab& winViewPrefab, const ViewPrefab& failViewPrefab);
    // Fills the task slot, hides every view at once and shows the task copy; returns it, or
    // nullptr when the template is missing. Needs a master canvas from an earlier Initialize.
    ::Brevant::UI::Views::View* InitializeAndShowTaskView(const ViewPrefab& taskView);

    bool Initialized() const { return _initialized; }

    // Hides every filled slot at once: start, in-game, fail, win, task.
    void DisableAll();

    // Shows the in-game view, or the fail view, alone. The level events show them; hosts
    // also show the fail view while a level still runs (a board that can no longer end) and
    // go back to the in-game view from it.
    void ShowInGame();
    void ShowFail();
    // The object that view copies go under: the view column under the master canvas's safe
    // area (its safe area, when it has no column). Throws std::logic_error before Initialize.
    platform::SceneObject& ViewParent() const;
    // The copy in the fail slot, or nullptr.
    ::Brevant::UI::Views::View* FailView() const { return _failView.get(); }

protected:
    void onEnable() override;
    void onDisable() override;

    void ShowStart();
    void ShowFinish(const ::Brevant::GameManager::Level::LevelData& data);

    platform::Handle<::Brevant::UI::Views::View> InitializeView(
        const ViewPrefab& viewPrefab,
        const platform::Handle<::Brevant::UI::Views::View>& viewToFill);
    void PrepareUIRequirements();

private:
    friend struct Brevant::UI::UiTypes;

    void ShowWin();
    void ShowOnly(const platform::Handle<::Brevant::UI::Views::View>& slot);
    platform::CanvasRenderMode canvasRenderMode = platform::CanvasRenderMode::ScreenSpaceOverlay;
    platform::Handle<::Brevant::UI::Canvas::Canvas> _canvas;
    platform::Handle<::Brevant::UI::Views::View> _startView;
    platform::Handle<::Brevant::UI::Views::View> _winView;
    platform::Handle<::Brevant::UI::Views::View> _inGameView;
    platform::Handle<::Brevant::UI::Views::View> _failView;
    platform::Handle<::Brevant::UI::Views::View> _taskView;
    bool _initialized = false;
};

}  // namespace Brevant::UI::Extension::GameManager
