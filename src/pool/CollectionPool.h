#pragma once
// Static per-type pools of containers, handed out empty as
// std::unique_ptr<TCollection> and emptied again on release (their storage
// kept, so a reused container grows without allocating). ListPool,
// HashSetPool and DictionaryPool are the usual shapes. Made on first use,
// kept for the whole process; main thread only.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pool/GenericPool.h"

namespace Nimbra {

template <class TCollection, class TItem>
requires requires(TCollection& c) {
    c.clear();
}
class CollectionPool {
public:
    using Element = std::unique_ptr<TCollection>;
    using Item = TItem;

    static ObjectPool<Element>& Pool() {
        static NeverDestroyed<ObjectPool<Element>> s_pool(PoolDetail::StaticPoolDef<TCollection>(
            true, [](const Element& collection) { collection->clear(); }));
        return s_pool.Get();
    }
    static Element Get() { return Pool().Get(); }
    // `value` points at the container while the returned handle lives.
    static PooledObject<Element> Get(TCollection*& value) { return Pool().Get(value); }
    static void Release(Element toRelease) { Pool().Release(std::move(toRelease)); }
};

template <class T>
class ListPool : public CollectionPool<std::vector<T>, T> {};

template <class T>
class HashSetPool : public CollectionPool<std::unordered_set<T>, T> {};

template <class TKey, class TValue>
class DictionaryPool
    : public CollectionPool<std::unordered_map<TKey, TValue>, std::pair<const TKey, TValue>> {};

}  // namespace Nimbra
