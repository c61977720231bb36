/*
 * Casts a ray from the cell to learn whether a building stands on it, and can switch off the
 * cell's own collider beforehand.
 */
#include "board/GridUnitNormal.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

bool GridUnitNormal::DoRaycast() const {
    const platform::Vec3 origin = transform().position() + offset;
    const auto hit = world()->physics().raycast(origin, raycastDirection);
    if (!hit) return false;
    if (const platform::SceneObject* hitObject = hit->object.get())
        platform::Log::info(hitObject->name());
    // A hit with another tag counts as no building.
    return hit->tag == "Building";
}

void GridUnitNormal::DisableCollider() {
    if (platform::BoxCollider* own = collider.get()) {
        own->isTrigger = true;
        own->setEnabled(false);
    }
}
