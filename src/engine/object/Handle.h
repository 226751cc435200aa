#pragma once
// Non-owning reference to a scene object or component that notices its
// destruction: Get() returns null once the target has been freed (at the end
// of the frame in which Destroy was called). Cheap to copy, never dangles.
// Main thread only.

#include <memory>
#include <type_traits>

#include "engine/object/Object.h"

namespace Engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}           // NOLINT: a null handle reads naturally
    Handle(T* target) : _ptr(target) {  // NOLINT: made from a raw pointer at the call site
        if (target) _life = static_cast<const Object*>(target)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT: upcast

    // The target, or null when none was set or it has been freed.
    T* Get() const { return _life.expired() ? nullptr : _ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was set and its target has been freed since.
    bool WasDestroyed() const { return _ptr != nullptr && _life.expired(); }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }
    // Same target (both freed or both null count as equal to null).
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace Engine
