#include "platform/PlatformTypes.h"

#include "platform/Physics.h"
#include "platform/Reflection.h"

namespace platform {

void registerPlatformTypes(TypeRegistry& registry) {
    if (registry.contains("BoxCollider")) return;
    registry.component<BoxCollider>("BoxCollider")
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size)
        .field("isTrigger", &BoxCollider::isTrigger);
}

}  // namespace platform
