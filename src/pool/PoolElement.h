#pragma once
// What a pool can hold: a pointer-like element that may be empty. Either
// std::unique_ptr<X> (the pool owns the idle objects, the caller owns the ones
// handed out; nothing is copied and a round trip allocates nothing) or a plain
// X* whose lifetime the pool's create and destroy callbacks manage (scene
// objects owned by their parent object).

#include <concepts>
#include <memory>
#include <type_traits>

namespace Nimbra {

template <class T>
concept PoolElement = std::movable<T> && std::default_initializable<T> &&
                      (std::is_pointer_v<T> ||
                       requires(const T& t) {
                           { t.get() } -> std::convertible_to<const volatile void*>;
                       }) &&
                      requires(const T& t) {
    { t == nullptr } -> std::convertible_to<bool>;
};

// The raw, non-owning pointer to the object behind an element (null when empty).
template <PoolElement T>
auto PoolAddress(const T& element) {
    if constexpr (std::is_pointer_v<T>) {
        return element;
    } else {
        return element.get();
    }
}

template <PoolElement T>
using PoolPointer = decltype(PoolAddress(std::declval<const T&>()));

}  // namespace Nimbra
