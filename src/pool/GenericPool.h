#pragma once
// Static per-type pools of default-constructed objects, handed out as
// std::unique_ptr<T>: the caller owns what it got and moves it back with
// Release. A reused object keeps the state it was released with; callers
// reset their records themselves. Users: the timer service's records, panel
// parameters, pooled events. Each pool is made on first use and lives for the
// whole process (never destroyed, so releases during exit are safe); main
// thread only.

#include <concepts>
#include <memory>

#include "pool/NeverDestroyed.h"
#include "pool/ObjectPool.h"

namespace Nimbra {

namespace PoolDetail {

// Idle objects a static pool keeps at first and at most.
inline constexpr int kStaticPoolCapacity = 10;
inline constexpr int kStaticPoolMaxSize = 10000;

template <class T>
ObjectPoolDef<std::unique_ptr<T>> StaticPoolDef(
    bool collectionCheck, std::function<void(const std::unique_ptr<T>&)> onRelease = {}) {
    return ObjectPoolDef<std::unique_ptr<T>>{
        .createFunc = [] { return std::make_unique<T>(); },
        .actionOnRelease = std::move(onRelease),
        .collectionCheck = collectionCheck,
        .defaultCapacity = kStaticPoolCapacity,
        .maxSize = kStaticPoolMaxSize,
    };
}

}  // namespace PoolDetail

// Checks for double releases (a no-op for unique_ptr elements, kept for
// parity with the unchecked pool below).
template <std::default_initializable T>
class GenericPool {
public:
    using Element = std::unique_ptr<T>;

    static ObjectPool<Element>& Pool() {
        static NeverDestroyed<ObjectPool<Element>> s_pool(PoolDetail::StaticPoolDef<T>(true));
        return s_pool.Get();
    }
    static Element Get() { return Pool().Get(); }
    // `value` points at the object while the returned handle lives.
    static PooledObject<Element> Get(T*& value) { return Pool().Get(value); }
    static void Release(Element toRelease) { Pool().Release(std::move(toRelease)); }
};

// The same without the double-release search, for hot paths.
template <std::default_initializable T>
class UnsafeGenericPool {
public:
    using Element = std::unique_ptr<T>;

    static ObjectPool<Element>& Pool() {
        static NeverDestroyed<ObjectPool<Element>> s_pool(PoolDetail::StaticPoolDef<T>(false));
        return s_pool.Get();
    }
    static Element Get() { return Pool().Get(); }
    static PooledObject<Element> Get(T*& value) { return Pool().Get(value); }
    static void Release(Element toRelease) { Pool().Release(std::move(toRelease)); }
};

}  // namespace Nimbra
