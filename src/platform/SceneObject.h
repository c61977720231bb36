#pragma once

// A scene object: a name, a tag, an active flag, a transform, an ordered list of
// components and an ordered list of child objects, which it owns. Objects in a world are
// owned by the world (roots) or by their parent; a detached object (a template's tree)
// is owned by whoever made it. Everything else refers to objects through Handles.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace platform {

class World;

class SceneObject : public Trackable {
public:
    // A detached object, outside any world: the stuff templates are made of.
    static std::unique_ptr<SceneObject> createDetached(std::string name);

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string value) { name_ = std::move(value); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string value) { tag_ = std::move(value); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const;
    void setActive(bool value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    World* world() const { return world_; }
    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const { return *children_.at(index); }
    std::size_t siblingIndex() const;
    // Moves this object under `newParent` (nullptr: to the top of its world). With
    // `keepWorldPlacement` the world position, rotation and scale stay as they were.
    void setParent(SceneObject* newParent, bool keepWorldPlacement = true);
    // Adopts a detached tree as the last child. The tree joins this object's world.
    SceneObject& adoptChild(std::unique_ptr<SceneObject> child);
    bool isDescendantOf(const SceneObject& ancestor) const;
    // The first object of that name in this tree, this one first, then each child's tree in
    // turn (inactive ones too); nullptr when none has it.
    SceneObject* findInTree(std::string_view name);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attachComponent(std::move(owned));
        return component;
    }
    // Adds a component made elsewhere (the template copier and the content reader do).
    Component& attachComponent(std::unique_ptr<Component> component);

    // The first component of type T (or derived from T) on this object.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->removed_) continue;
            if (auto* match = dynamic_cast<T*>(c.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->removed_) continue;
            if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
        }
        return out;
    }
    // The first component of type T on this object or its descendants, this object first,
    // then depth first in child order. Inactive descendants are skipped unless asked for.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (const auto& c : children_) {
            if (!includeInactive && !c->activeSelf_) continue;
            if (T* found = c->getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void collectComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* c : getComponents<T>())
            out.push_back(c);
        for (const auto& c : children_) {
            if (!includeInactive && !c->activeSelf_) continue;
            c->collectComponentsInChildren(out, includeInactive);
        }
    }

    std::span<const std::unique_ptr<Component>> components() const { return components_; }
    std::span<const std::unique_ptr<SceneObject>> children() const { return children_; }

    // True once destruction has been asked for; the object stays live until the engine
    // removes it at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }
    // Whether the object's tree (marked at its root) stays when a scene load replaces the scenes.
    bool survivesSceneLoads() const {
        const SceneObject* top = this;
        while (top->parent_)
            top = top->parent_;
        return top->survivesLoads_;
    }
    // Marks the whole tree, from its root, to stay when a scene load replaces the scenes;
    // unlike World::markSurvivesLoads it also works on a detached tree (a scene being built).
    void setSurvivesSceneLoads(bool value) { root().survivesLoads_ = value; }

    Handle<SceneObject> handle() { return Handle<SceneObject>(this); }

private:
    friend class World;
    explicit SceneObject(std::string name);

    std::unique_ptr<SceneObject> detachFromParent();
    void setWorldRecursive(World* world);

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool survivesLoads_ = false;
    Transform transform_{*this};
    World* world_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

template <class T>
T* Component::getComponent() const {
    return owner_ ? owner_->getComponent<T>() : nullptr;
}

}  // namespace platform
