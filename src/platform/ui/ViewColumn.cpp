/*
 * Works out the column, its drawing scale and the area left to the scene in fit, which the public
 * methods call afresh each time, so answers follow the current parent rectangle and child views.
 * applyLayout turns the result into anchors, size and scale; sceneArea turns it into pixels.
 */
#include "platform/ui/ViewColumn.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneBands.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiView.h"

namespace platform {

void ViewColumn::onCreate() {
    if (!getComponent<RectTransform>()) object().addComponent<RectTransform>();
}

// Returns false before writing to out when there is no parent or no screen-space canvas.
bool ViewColumn::fit(Fit& out) const {
    const SceneObject* parent = object().parent();
    if (!parent) return false;
    const UiPlacement around = placementOf(*parent);
    if (!around.canvas || !around.canvas->isScreenSpace()) return false;
    const Rect p = around.layout;
    out.beside = p.height > 0.0f && p.width >= landscapeFrom * p.height;
    out.column = p;
    if (out.beside) {
        // A parent 1920 wide with a share of 0.45 gives a column 864 wide, starting 1056 from the
        // parent's left edge.
        out.column.width = p.width * std::clamp(columnShare, 0.0f, 1.0f);
        out.column.x = p.x + p.width - out.column.width;
    }
    // Never enlarges, and falls back to 1 for an empty column, so applyLayout does not divide by
    // zero. A width of 864 against 1080 gives 0.8.
    out.scale = out.column.width > 0.0f && out.column.width < layoutWidth
                    ? out.column.width / layoutWidth
                    : 1.0f;
    if (out.beside) {
        out.scene = {p.x, p.y, p.width - out.column.width, p.height};
    } else {
        // The widest bands of the shown views that have bands; the column's own without one.
        float topUnits = topBand, bottomUnits = bottomBand;
        bool viewBands = false;
        for (const auto& child : object().children()) {
            const auto* view = child->getComponent<UiView>();
            const auto* bands = child->getComponent<SceneBands>();
            if (!child->activeSelf() || !view || !bands || !view->isShown()) continue;
            // The first view with bands replaces the column's own, even with smaller ones; later
            // views can only widen them. A topBand of 200 with views at 120 and 150 gives 150.
            topUnits = viewBands ? std::max(topUnits, bands->top) : bands->top;
            bottomUnits = viewBands ? std::max(bottomUnits, bands->bottom) : bands->bottom;
            viewBands = true;
        }
        const float bottom = std::max(bottomUnits, 0.0f) * out.scale;
        const float top = std::max(topUnits, 0.0f) * out.scale;
        out.scene = {p.x, p.y + bottom, p.width, std::max(p.height - bottom - top, 0.0f)};
    }
    return true;
}

bool ViewColumn::beside() const {
    Fit f;
    return fit(f) && f.beside;
}

void ViewColumn::applyLayout() {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    Fit f;
    if (!fit(f)) {
        rt->stretchToParent();
        object().transform().setLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    const Rect p = placementOf(*object().parent()).layout;
    // The column's centre as a fraction of the parent's width: 1488 of 1920 gives 0.775.
    const float across = p.width > 0.0f ? (f.column.center().x - p.x) / p.width : 0.5f;
    rt->anchorMin = {across, 0.5f};
    rt->anchorMax = {across, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {};
    // Dividing by the scale cancels the shrinking below: 864 / 0.8 lays out 1080 units, drawn 864
    // wide.
    rt->sizeDelta = {f.column.width / f.scale, f.column.height / f.scale};
    object().transform().setLocalScale({f.scale, f.scale, 1.0f});
}

Rect ViewColumn::sceneArea() const {
    const World* w = world();
    const Rect screen{0.0f, 0.0f, w ? w->screen().size().x : 0.0f, w ? w->screen().size().y : 0.0f};
    Fit f;
    if (!fit(f)) return screen;
    const UiPlacement around = placementOf(*object().parent());
    // From the parent's layout units through its visual transform to canvas units, then by the
    // canvas factor to pixels.
    return around.visual.apply(f.scene).scaled(around.canvas->effectiveScaleFactor());
}

}  // namespace platform
