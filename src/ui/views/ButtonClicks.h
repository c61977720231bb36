#pragma once

// Attaching a view's click handlers to the buttons set in its template.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiButton.h"

namespace Brevant::UI::Views {

// Attaches `handler` to the button's click; answers false, attaching nothing, when the
// button is not assigned (or is gone).
template <class V>
bool attachClick(V& view, const platform::Handle<platform::UiButton>& button,
                 void (V::*handler)()) {
    platform::UiButton* target = button.get();
    if (!target) return false;
    target->onClick.add(&view, handler);
    return true;
}

// Detaches what attachClick attached; a button that is gone took its handlers with it.
template <class V>
void detachClick(V& view, const platform::Handle<platform::UiButton>& button,
                 void (V::*handler)()) {
    if (platform::UiButton* target = button.get()) target->onClick.remove(&view, handler);
}

// The error for a button field that the view's template left empty.
inline std::logic_error missingButton(const platform::Component& view, std::string_view field) {
    return std::logic_error(view.typeName() + " on " + view.object().name() + " has no " +
                            std::string(field) +
                            " assigned: set it in the view's template to a UiButton");
}

}  // namespace Brevant::UI::Views
