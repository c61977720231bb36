#pragma once

// Base of the scene components of which the game keeps exactly one live instance:
// found among the loaded objects or created on first use, kept across scene loads, and
// later duplicates removed when they start up.
//
//   class GlobalValues : public GenericSingletonClass<GlobalValues> { ... };
//   GlobalValues::Instance().buildingHeight
//   if (const CommandHandler* queue = CommandHandler::Find()) ...   // never creates one
//
// The slot is a liveness handle: once the instance's object is destroyed the slot reads
// as empty and the next lookup searches (and if need be creates) afresh.

#include <string>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "util/TypeName.h"

template <class T>
class GenericSingletonClass : public platform::Component {
public:
    // The registered instance, or the first among the loaded objects; null when there is
    // none. A query: it never creates one.
    static T* Find() {
        if (T* live = instance.get()) return live;
        instance = platform::World::current().findFirst<T>();
        return instance.get();
    }

    // The registered instance; found or created on demand.
    static T& Instance() {
        if (T* found = Find()) return *found;
        platform::SceneObject& object =
            platform::World::current().createObject(simpleTypeName<T>());
        // The new component's start-up runs during the add and registers it.
        instance = &object.addComponent<T>();
        return *instance;
    }

    // Start-up: registers this component, or removes its whole object as a duplicate.
    // Subclasses that extend it call this first.
    virtual void Awake() {
        T* registered = instance.get();
        if (registered && registered != this) {
            object().world()->destroy(object());
            return;
        }
        instance = static_cast<T*>(this);
        object().world()->markSurvivesLoads(object());
    }

protected:
    void onCreate() override { Awake(); }

private:
    static inline platform::Handle<T> instance;
};
