#pragma once
// Process-wide objects that must outlive every other static: the game's
// event bus, its lock and the static pools. The object is built in place on
// first use and never destroyed, so code that runs during exit (a component's
// destroy hook unsubscribing, a record going back to its pool) still finds it.

#include <new>
#include <utility>

namespace Nimbra {

template <class T>
class NeverDestroyed {
public:
    template <class... Args>
    explicit NeverDestroyed(Args&&... args) {
        ::new (static_cast<void*>(_storage)) T(std::forward<Args>(args)...);
    }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& Get() { return *std::launder(reinterpret_cast<T*>(_storage)); }

private:
    alignas(T) unsigned char _storage[sizeof(T)];
};

}  // namespace Nimbra
