/*
 * Copies an object tree in two passes over one shared map. The first builds the objects and bare
 * components and records each source with its copy; the second fills the component fields, when
 * references in either direction within the tree can be looked up.
 */
#include "platform/TreeCopy.h"

#include <stdexcept>
#include <vector>

#include "platform/Reflection.h"

namespace platform {
namespace {

struct ComponentPair {
    const Component* source;
    Component* copy;
};

// Copies the objects and makes their components first, so that the field pass can remap
// references to any object or component of the new tree.
std::unique_ptr<SceneObject> copyObjects(const SceneObject& source, CloneMap& map,
                                         std::vector<ComponentPair>& pairs) {
    auto copy = SceneObject::createDetached(source.name());
    copy->setTag(source.tag());
    copy->setActive(source.activeSelf());
    copy->transform().setLocalPosition(source.transform().localPosition());
    copy->transform().setLocalRotation(source.transform().localRotation());
    copy->transform().setLocalScale(source.transform().localScale());
    map.add(source, *copy);
    for (const auto& component : source.components()) {
        const TypeInfo* info = TypeRegistry::global().typeOf(*component);
        // Throws in the middle of the build; the unique_ptr holding the partial copy frees it.
        if (!info || !info->makeComponent) {
            throw std::logic_error("cannot copy " + source.name() + ": its component " +
                                   component->typeName() + " is not a registered component type");
        }
        std::unique_ptr<Component> made = info->makeComponent();
        made->setEnabled(component->enabled());
        map.add(*component, *made);
        // Raw pointers are enough here: the source tree owns one side and the new tree the other,
        // and both outlive the pairs.
        pairs.push_back({component.get(), made.get()});
        copy->attachComponent(std::move(made));  // detached: no hooks
    }
    for (const auto& child : source.children()) {
        copy->adoptChild(copyObjects(*child, map, pairs));
    }
    return copy;
}

}  // namespace

std::unique_ptr<SceneObject> copyTree(const SceneObject& original) {
    CloneMap map;
    std::vector<ComponentPair> pairs;
    auto copy = copyObjects(original, map, pairs);
    // Must follow the whole of copyObjects, since a field may point to an object that is copied
    // later.
    for (const auto& p : pairs)
        copyFields(*p.source, *p.copy, map);
    return copy;
}

}  // namespace platform
