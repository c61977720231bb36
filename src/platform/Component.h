#pragma once

// A component is a behaviour attached to a scene object. The engine calls its hooks:
//
//   onCreate   once, when the component first stands on an object that is active in a
//              world (at once when it is added to such an object, else when the object
//              becomes active);
//   onEnable   after onCreate, and whenever the component or its object is switched back on;
//   onStart    once, just before the component's first per-frame step;
//   onUpdate   once per frame while the component is enabled and its object active;
//   onDisable  when the component or its object is switched off, and before destruction;
//   onDestroy  when the component or its object is destroyed, if onCreate has run.
//
// Components on a detached object tree (a template) get no hooks at all.

#include <cstddef>
#include <string>

#include "platform/Handle.h"

namespace platform {

class SceneObject;
class Transform;
class World;

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    // The world the component lives in, or nullptr on a template.
    World* world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled and on an object that is active in a world.
    bool isActiveAndEnabled() const { return hooksEnabled_; }

    template <class T>
    T* getComponent() const;

    // The registered type name, or the C++ name when the type is not registered.
    std::string typeName() const;

    // Whether this component has work for the coming frames that no input will start: an
    // effect still emitting, a command waiting for its turn. World::needsFrames() asks every
    // enabled, started component, and a host sleeps until the next input while none needs
    // frames. The default answers no, which fits every component whose onUpdate only reacts
    // to changes made by others; a component that changes things on its own in onUpdate
    // overrides it and answers yes for as long as it does.
    virtual bool needsFrames() const { return false; }

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate(float /*deltaTime*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool hooksEnabled_ = false;
    bool started_ = false;
    bool removed_ = false;
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
};

}  // namespace platform
