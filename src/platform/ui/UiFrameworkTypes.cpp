/*
 * Tells the type registry which UI components exist and which of their members are fields. Each
 * component is registered under the name that content gives as its "type", and each field pairs a
 * name with a member pointer. Events and private state are left out, as they belong to the running
 * object.
 */
#include "platform/ui/UiFrameworkTypes.h"

#include "platform/Reflection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PlayWhenShown.h"
#include "platform/ui/ProgressIndicator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/SceneBands.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiView.h"
#include "platform/ui/UiViewAnimation.h"
#include "platform/ui/ViewColumn.h"

namespace platform {

void registerUiFrameworkTypes(TypeRegistry& registry) {
    // Only the five stored values are fields; offsetMin and offsetMax are derived from them.
    registry.component<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
    // The drawing canvas and the UiCanvas that names it are separate types, each with its own
    // entry.
    registry.component<Canvas>("Canvas")
        .field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor);
    registry.component<UiCanvas>("UiCanvas").field("canvasName", &UiCanvas::canvasName);
    registry.component<UiView>("UiView")
        .field("viewCategory", &UiView::viewCategory)
        .field("viewName", &UiView::viewName)
        .field("showAnimation", &UiView::showAnimation)
        .field("hideAnimation", &UiView::hideAnimation)
        .field("startHidden", &UiView::startHidden);
    // onClick is not a field, so its handlers are attached in code; content can set action for the
    // host instead.
    registry.component<UiButton>("UiButton")
        .field("interactable", &UiButton::interactable)
        .field("action", &UiButton::action);
    // These names match the keys in the example in UiPanel.h; renaming one here means changing
    // content that uses it.
    registry.component<UiPanel>("UiPanel")
        .field("color", &UiPanel::color)
        .field("cornerRadius", &UiPanel::cornerRadius)
        .field("shadowColor", &UiPanel::shadowColor)
        .field("shadowOffset", &UiPanel::shadowOffset)
        .field("shadowSoftness", &UiPanel::shadowSoftness)
        .field("outlineColor", &UiPanel::outlineColor)
        .field("outlineWidth", &UiPanel::outlineWidth);
    // Takes no fields: its views are found on enabling.
    registry.component<PlayWhenShown>("PlayWhenShown");
    // The field is the raw member, bypassing setValue() with its clamp and event; value() clamps
    // on reading.
    registry.component<ProgressIndicator>("ProgressIndicator")
        .field("progress", &ProgressIndicator::progress);
    // The driven RectTransform needs no mention here, as the fitter adds a missing one in
    // onCreate().
    registry.component<SafeArea>("SafeArea")
        .field("conformX", &SafeArea::conformX)
        .field("conformY", &SafeArea::conformY);
    registry.component<SceneBands>("SceneBands")
        .field("top", &SceneBands::top)
        .field("bottom", &SceneBands::bottom);
    registry.component<ViewColumn>("ViewColumn")
        .field("landscapeFrom", &ViewColumn::landscapeFrom)
        .field("columnShare", &ViewColumn::columnShare)
        .field("layoutWidth", &ViewColumn::layoutWidth)
        .field("topBand", &ViewColumn::topBand)
        .field("bottomBand", &ViewColumn::bottomBand);
}

}  // namespace platform
