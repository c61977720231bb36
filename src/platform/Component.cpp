/*
 * Turns a change of the enabled flag into calls on the world, and answers questions about the
 * component through its owner and the type registry.
 */
#include "platform/Component.h"

#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace platform {

Transform& Component::transform() const {
    return owner_->transform();
}

World* Component::world() const {
    return owner_ ? owner_->world() : nullptr;
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the checks below, so a component on a template or an inactive object keeps the
    // setting.
    enabled_ = value;
    World* w = world();
    if (!w || !owner_->activeInHierarchy() || removed_) return;
    if (value) {
        if (!created_) {
            w->createAndEnable(*this);
        } else {
            w->enableComponent(*this);
        }
    } else {
        w->disableComponent(*this);
    }
}

std::string Component::typeName() const {
    if (const TypeInfo* info = TypeRegistry::global().typeOf(*this)) return info->name;
    return demangledName(typeid(*this));
}

}  // namespace platform
