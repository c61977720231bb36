/*
 * Keeps the registry of enabled canvases, views, buttons and layout controllers, and routes
 * touches and screen changes to them. Components add and remove themselves as they are enabled and
 * disabled; the lists hold handles, and queries filter them down to live, active items. A finger
 * going down records a press on the topmost button, while a tap clicks the topmost button at that
 * moment. A screen change refits the layout controllers in tree order.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiView.h"

namespace platform {
namespace {

// The object's place in the world's tree order: the root's index, then the sibling index
// at every level down. An ancestor sorts before its descendants.
std::vector<std::size_t> treePath(const SceneObject& object, const World& world) {
    std::vector<std::size_t> path;
    const SceneObject* o = &object;
    // Stops with o at the root, which has no parent and takes its index from the world's list
    // instead.
    for (; o->parent(); o = o->parent())
        path.push_back(o->siblingIndex());
    const auto roots = world.roots();
    const auto root =
        std::find_if(roots.begin(), roots.end(), [o](const auto& r) { return r.get() == o; });
    path.push_back(static_cast<std::size_t>(root - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

// Dropping dead handles on each add keeps the list from growing with destroyed items. An item
// already listed keeps its place.
template <class T>
void addOnce(std::vector<Handle<T>>& list, T& item) {
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
    if (std::none_of(list.begin(), list.end(),
                     [&](const Handle<T>& h) { return h.get() == &item; }))
        list.emplace_back(&item);
}

template <class T>
void removeItem(std::vector<Handle<T>>& list, T& item) {
    std::erase_if(list, [&](const Handle<T>& h) { return !h || h.get() == &item; });
}

// The result is a snapshot of raw pointers in registration order. Code that runs handlers while
// walking it must hold handles instead, as refitLayouts() does.
template <class T>
std::vector<T*> liveItems(const std::vector<Handle<T>>& list) {
    std::vector<T*> out;
    for (const auto& h : list) {
        if (T* item = h.get(); item && item->isActiveAndEnabled()) out.push_back(item);
    }
    return out;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(&world) {
    world.touch().onFingerTap.add(this, &UiSystem::onTap);
    world.touch().onFingerDown.add(this, &UiSystem::onFingerDown);
    world.touch().onFingerUp.add(this, &UiSystem::onFingerUp);
    screen_.onChanged.add(this, &UiSystem::onScreenChanged);
}

// Uses the world's touch source, which must therefore still exist when the system is destroyed.
UiSystem::~UiSystem() {
    world_->touch().onFingerTap.remove(this, &UiSystem::onTap);
    world_->touch().onFingerDown.remove(this, &UiSystem::onFingerDown);
    world_->touch().onFingerUp.remove(this, &UiSystem::onFingerUp);
}

// When several enabled canvases share a name, the one registered first is returned.
UiCanvas* UiSystem::findCanvas(std::string_view name) const {
    for (UiCanvas* canvas : liveItems(canvases_)) {
        if (canvas->canvasName == name) return canvas;
    }
    return nullptr;
}

std::vector<UiView*> UiSystem::findViews(std::string_view category, std::string_view name) const {
    std::vector<UiView*> out;
    for (UiView* view : liveItems(views_)) {
        if (view->viewCategory == category && view->viewName == name) out.push_back(view);
    }
    return out;
}

std::vector<UiView*> UiSystem::views() const {
    return liveItems(views_);
}

std::vector<UiButton*> UiSystem::buttons() const {
    return liveItems(buttons_);
}

std::vector<LayoutController*> UiSystem::layouts() const {
    return liveItems(layouts_);
}

// Finds the topmost button under a point by comparing ranks: overlay canvases first, then sorting
// order, then tree order, where later siblings and descendants win.
UiButton* UiSystem::buttonAt(Vec2 screenPosition) const {
    using Rank = std::tuple<bool, int, std::vector<std::size_t>>;
    UiButton* top = nullptr;
    Rank topRank;
    for (UiButton* button : liveItems(buttons_)) {
        // acceptsTaps() must come first: it establishes that screenRect() has a value and that the
        // root canvas exists, and both are used below without a check.
        if (!button->acceptsTaps() || !button->screenRect()->contains(screenPosition)) continue;
        const Canvas* canvas = rootCanvasOf(button->object());
        // Tuples compare left to right and true beats false, so an overlay canvas with order 0
        // outranks another kind with order 10.
        Rank rank{canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay, canvas->sortingOrder,
                  treePath(button->object(), *world_)};
        if (!top || topRank < rank) {
            top = button;
            topRank = std::move(rank);
        }
    }
    return top;
}

// Parents must be fitted before children, because a child's fit reads its parent's rectangle.
// Paths compare element by element and a prefix sorts first: {0, 2} comes before {0, 2, 1}, which
// comes before {0, 3}.
void UiSystem::refitLayouts() {
    std::vector<std::pair<std::vector<std::size_t>, Handle<LayoutController>>> ordered;
    for (LayoutController* c : liveItems(layouts_)) {
        ordered.emplace_back(treePath(c->object(), *world_), c);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [path, handle] : ordered) {
        // An earlier applyLayout() may have disabled or destroyed this controller, so it is looked
        // up again.
        if (LayoutController* c = handle.get(); c && c->isActiveAndEnabled()) c->applyLayout();
    }
}

// The button is looked up at the tap's own position; the presses recorded on finger down play no
// part.
void UiSystem::onTap(const Finger& finger) {
    if (UiButton* button = buttonAt(finger.screenPosition)) button->click();
}

void UiSystem::onFingerDown(const Finger& finger) {
    // Clearing the finger's old entry first leaves at most one press per finger, even if its
    // release was never reported.
    std::erase_if(presses_, [&](const Press& p) { return p.finger == finger.index || !p.button; });
    if (UiButton* button = buttonAt(finger.screenPosition))
        presses_.push_back({finger.index, Handle<UiButton>(button)});
}

// The press ends wherever the finger lifts, on the button or off it.
void UiSystem::onFingerUp(const Finger& finger) {
    std::erase_if(presses_, [&](const Press& p) { return p.finger == finger.index || !p.button; });
}

// Several fingers may hold the same button; it counts as pressed until the last of them lifts.
bool UiSystem::isPressed(const UiButton& button) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.button.get() == &button; });
}

void UiSystem::onScreenChanged() {
    refitLayouts();
}

void UiSystem::add(UiCanvas& canvas) {
    addOnce(canvases_, canvas);
}
void UiSystem::remove(UiCanvas& canvas) {
    removeItem(canvases_, canvas);
}
void UiSystem::add(UiView& view) {
    addOnce(views_, view);
}
void UiSystem::remove(UiView& view) {
    removeItem(views_, view);
}
void UiSystem::add(UiButton& button) {
    addOnce(buttons_, button);
}
void UiSystem::remove(UiButton& button) {
    removeItem(buttons_, button);
}
// Derived controllers such as SafeArea are listed by their base class, so refitLayouts() needs to
// know only applyLayout().
void UiSystem::add(LayoutController& controller) {
    addOnce(layouts_, controller);
}
void UiSystem::remove(LayoutController& controller) {
    removeItem(layouts_, controller);
}

}  // namespace platform
