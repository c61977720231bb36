#pragma once

// Liveness. Every scene object and component is Trackable: it owns a life token that
// expires when the engine actually destroys it. A Handle is a non-owning reference that
// reads as missing from that moment on, so a destroyed target is never dereferenced.
// Destruction is deferred to the end of a frame (see World.h), so a target that has been
// asked to go away still answers as live until then.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace platform {

// Raised when code dereferences a handle whose target is gone.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Trackable {
public:
    Trackable() = default;
    // A copy is a new thing with a life of its own.
    Trackable(const Trackable&) : life_(std::make_shared<char>(0)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    std::shared_ptr<const char> life_ = std::make_shared<char>(0);
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a null pointer
    Handle(T* target)          // NOLINT(google-explicit-constructor)
        : ptr_(target) {
        if (target) life_ = static_cast<const Trackable*>(target)->lifeToken();
    }
    Handle(T& target) : Handle(&target) {}  // NOLINT(google-explicit-constructor)

    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(
        const Handle<U>& other)  // NOLINT(google-explicit-constructor): upcast
        : ptr_(other.unsafeAddress()), life_(other.token()) {}

    // The target, or nullptr once it has been destroyed.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    bool live() const { return get() != nullptr; }

    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }

    void reset() { *this = Handle(); }

    // Identity: two handles are equal when they name the same target, live or not.
    // Two empty handles are equal; a handle to a destroyed target equals only handles
    // to that same target, never an empty one.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return static_cast<const void*>(ptr_) == static_cast<const void*>(other.unsafeAddress()) &&
               !life_.owner_before(other.token()) && !other.token().owner_before(life_);
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // For the engine's own bookkeeping: the address the handle was made from.
    T* unsafeAddress() const { return ptr_; }
    const std::weak_ptr<const void>& token() const { return life_; }

private:
    T& deref() const {
        T* target = get();
        if (!target) {
            throw MissingReferenceError(ptr_ ? "the referenced object has been destroyed"
                                             : "the reference is not set");
        }
        return *target;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

// Downcast of a handle; empty when the target is gone or of another type.
template <class To, class From>
Handle<To> handle_cast(const Handle<From>& from) {
    From* target = from.get();
    return Handle<To>(dynamic_cast<To*>(target));
}

template <class T>
bool isLive(const Handle<T>& handle) {
    return handle.live();
}

}  // namespace platform
