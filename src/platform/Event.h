#pragma once

// Multicast callback list, the shape of every event in the game.
//
// - Listeners run synchronously in the order in which they were added.
// - A listener added or removed while the list is being raised takes effect from the next
//   raise: a raise walks the list as it stood when the raise began.
// - A listener added twice runs twice; one removal takes away one entry (the latest one).
// - Removing a listener that is not subscribed does nothing; raising an empty list does
//   nothing.
// - Listeners are identified by object and member function, so the pair that was added is
//   the pair that removes. When the object is Trackable (every scene object and component
//   is), a listener whose object has been destroyed is never called.
// - An exception thrown by a listener ends the raise: later listeners are not called.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Handle.h"

namespace platform {

template <class... Args>
class Event {
public:
    template <class T>
    void add(T* object, void (T::*member)(Args...)) {
        addEntry(std::make_shared<MemberListener<T>>(object, member));
    }
    template <class T>
    void remove(T* object, void (T::*member)(Args...)) {
        removeEntry(MemberListener<T>(object, member));
    }
    void add(void (*function)(Args...)) { addEntry(std::make_shared<FreeListener>(function)); }
    void remove(void (*function)(Args...)) { removeEntry(FreeListener(function)); }

    void raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const auto& entry : *snapshot) {
            if (entry->alive()) entry->call(args...);
        }
    }

    // Number of entries whose object is still alive.
    std::size_t listenerCount() const {
        if (!list_) return 0;
        return static_cast<std::size_t>(
            std::count_if(list_->begin(), list_->end(), [](const auto& e) { return e->alive(); }));
    }
    bool hasListeners() const { return listenerCount() > 0; }
    void clear() { list_.reset(); }

private:
    struct Listener {
        virtual ~Listener() = default;
        virtual bool alive() const = 0;
        virtual void call(Args... args) const = 0;
        virtual bool same(const Listener& other) const = 0;
    };

    template <class T>
    struct MemberListener final : Listener {
        MemberListener(T* o, void (T::*m)(Args...)) : object(o), member(m) {
            if constexpr (std::is_base_of_v<Trackable, T>) {
                if (o) life = static_cast<const Trackable*>(o)->lifeToken();
            }
        }
        bool alive() const override {
            if constexpr (std::is_base_of_v<Trackable, T>) return !life.expired();
            return true;
        }
        void call(Args... args) const override { (object->*member)(args...); }
        bool same(const Listener& other) const override {
            const auto* o = dynamic_cast<const MemberListener*>(&other);
            return o && o->object == object && o->member == member;
        }
        T* object;
        void (T::*member)(Args...);
        std::weak_ptr<const void> life;
    };

    struct FreeListener final : Listener {
        explicit FreeListener(void (*f)(Args...)) : function(f) {}
        bool alive() const override { return true; }
        void call(Args... args) const override { function(args...); }
        bool same(const Listener& other) const override {
            const auto* o = dynamic_cast<const FreeListener*>(&other);
            return o && o->function == function;
        }
        void (*function)(Args...);
    };

    using List = std::vector<std::shared_ptr<const Listener>>;

    // Copy on write: a raise in progress keeps the list it started with.
    void addEntry(std::shared_ptr<const Listener> entry) {
        auto next = std::make_shared<List>();
        if (list_) {
            next->reserve(list_->size() + 1);
            for (const auto& e : *list_) {
                if (e->alive()) next->push_back(e);
            }
        }
        next->push_back(std::move(entry));
        list_ = std::move(next);
    }

    void removeEntry(const Listener& probe) {
        if (!list_) return;
        const auto found = std::find_if(list_->rbegin(), list_->rend(),
                                        [&](const auto& e) { return e->same(probe); });
        if (found == list_->rend()) return;
        auto next = std::make_shared<List>();
        next->reserve(list_->size());
        const auto skip = std::next(found).base();
        for (auto it = list_->begin(); it != list_->end(); ++it) {
            if (it != skip && (*it)->alive()) next->push_back(*it);
        }
        list_ = next->empty() ? nullptr : std::move(next);
    }

    std::shared_ptr<const List> list_;
};

}  // namespace platform
