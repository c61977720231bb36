/*
 * Reruns layout controllers at once, either those collected from one rectangle's object down or,
 * through UiSystem, the enabled ones registered with the world.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::LayoutRebuilder {

void forceRebuildLayoutImmediate(RectTransform& rect) {
    std::vector<LayoutController*> found;
    rect.object().collectComponentsInChildren(found);
    // Handles: a controller may switch another one off while it fits.
    std::vector<Handle<LayoutController>> controllers(found.begin(), found.end());
    // Each handle is resolved and tested just before its turn, so a controller destroyed or
    // disabled by an earlier one is skipped.
    for (const auto& h : controllers) {
        if (LayoutController* c = h.get(); c && c->isActiveAndEnabled()) c->applyLayout();
    }
}

void rebuildAll(World& world) {
    world.ui().refitLayouts();
}

}  // namespace platform::LayoutRebuilder
