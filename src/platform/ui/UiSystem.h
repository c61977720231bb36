#pragma once

// The UI framework's part of a world (World::ui()): the screen, the registries of canvases
// by name, views by category and name, buttons and layout controllers, and the delivery
// of finger taps to buttons.
//
// Components register while they are enabled on an active object and leave when they are
// disabled (which destruction does first), so a lookup never returns a switched-off or
// destroyed component. Lists keep registration order; lookups read names as they are now.
//
// A tap goes to the topmost button under it that accepts taps (UiButton::acceptsTaps):
// overlay canvases over camera canvases, then the higher sortingOrder, then the object
// later in the scene's tree order (drawn last, so on top). Nothing else blocks taps.
//
// A finger that goes down on such a button holds it pressed (UiButton::isPressed) until that
// finger comes up, wherever it has moved to; renderers draw the pressed look from it.

#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/Screen.h"

namespace platform {

class LayoutController;
class UiButton;
class UiCanvas;
class UiView;
enum class ViewVisibility;
class World;
struct Finger;

class UiSystem : public Trackable {
public:
    explicit UiSystem(World& world);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem() override;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // The first enabled canvas registered under that name, or nullptr.
    UiCanvas* findCanvas(std::string_view name) const;
    // Every enabled view of that category and name, in registration order (maybe none).
    std::vector<UiView*> findViews(std::string_view category, std::string_view name) const;
    std::vector<UiView*> views() const;
    std::vector<UiButton*> buttons() const;
    std::vector<LayoutController*> layouts() const;
    // The first enabled layout controller of type T, or nullptr: found among the few
    // controllers, not by walking the scene.
    template <class T>
    T* findLayout() const {
        for (LayoutController* controller : layouts()) {
            if (auto* found = dynamic_cast<T*>(controller)) return found;
        }
        return nullptr;
    }

    // Raised whenever any view of this world changes visibility; tools follow the views
    // through it.
    Event<UiView&, ViewVisibility> onViewVisibilityChanged;

    // Raised for every click a button takes (a tap or UiButton::click), before the button's
    // own onClick; hosts play the tap sound on it.
    Event<UiButton&> onButtonClicked;

    // The button a tap at this screen position would reach, or nullptr.
    UiButton* buttonAt(Vec2 screenPosition) const;

    // Whether a finger that went down on this button is still down.
    bool isPressed(const UiButton& button) const;

    // Applies every enabled layout controller, parents before children.
    void refitLayouts();

    // --- for the framework's components ------------------------------------------------
    void add(UiCanvas& canvas);
    void remove(UiCanvas& canvas);
    void add(UiView& view);
    void remove(UiView& view);
    void add(UiButton& button);
    void remove(UiButton& button);
    void add(LayoutController& controller);
    void remove(LayoutController& controller);

private:
    void onTap(const Finger& finger);
    void onFingerDown(const Finger& finger);
    void onFingerUp(const Finger& finger);
    void onScreenChanged();

    World* world_;
    Screen screen_;
    std::vector<Handle<UiCanvas>> canvases_;
    std::vector<Handle<UiView>> views_;
    std::vector<Handle<UiButton>> buttons_;
    std::vector<Handle<LayoutController>> layouts_;
    struct Press {
        int finger;
        Handle<UiButton> button;
    };
    std::vector<Press> presses_;
};

}  // namespace platform
