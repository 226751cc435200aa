#pragma once
// Saturating arithmetic for saved counters and tick sums: a counter that
// reaches its type's limit stays there instead of overflowing (undefined
// behaviour for signed integers, a wrapped value in the next save). Used by
// every owner of a record wherever a saved number grows.

#include <limits>
#include <type_traits>

namespace Nimbra::Counters {

// a + b, held at the type's minimum or maximum instead of overflowing.
template <class T>
constexpr T SatAdd(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    T out{};
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a - b, held at the type's limits.
template <class T>
constexpr T SatSub(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    T out{};
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// ++counter, held at the maximum; returns the new value.
template <class T>
constexpr T Increment(T& counter) {
    counter = SatAdd<T>(counter, T{1});
    return counter;
}

}  // namespace Nimbra::Counters
