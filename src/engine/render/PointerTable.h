#pragma once
// A small open-addressed table from object addresses to values, for the
// frame drawer's per-frame lookups (component types, sprites): one multiply,
// one probe in the usual case, no allocation once its size has settled.
// Kept at most half full; entries are only dropped all at once (Rebuild).

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

template <class Key, class Value>
class PointerTable {
public:
    // The value for `key`, default-made when new (`fresh` tells).
    Value& Find(const Key* key, bool& fresh) {
        Slot& s = _slots[Index(key)];
        if (s.key == key) {
            fresh = false;
            return s.value;
        }
        return Probe(key, fresh);
    }
    std::size_t size() const { return _used; }
    // Keeps only the entries `keep(value)` accepts.
    template <class Keep>
    void Rebuild(Keep keep) {
        std::vector<Slot> old(_slots.size());
        old.swap(_slots);
        _used = 0;
        for (Slot& s : old)
            if (s.key && keep(s.value)) Insert(s.key, std::move(s.value));
    }

private:
    struct Slot {
        const Key* key = nullptr;
        Value value{};
    };
    // Fibonacci hashing of the address; the table size is a power of two.
    std::size_t Index(const Key* key) const {
        auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) *
                 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & (_slots.size() - 1);
    }
    Value& Probe(const Key* key, bool& fresh) {
        for (std::size_t i = Index(key);; i = (i + 1) & (_slots.size() - 1)) {
            Slot& s = _slots[i];
            if (s.key == key) {
                fresh = false;
                return s.value;
            }
            if (s.key) continue;
            if (2 * (_used + 1) > _slots.size()) {
                Grow();
                return Probe(key, fresh);
            }
            fresh = true;
            s.key = key;
            ++_used;
            return s.value;
        }
    }
    void Insert(const Key* key, Value value) {
        std::size_t i = Index(key);
        while (_slots[i].key) i = (i + 1) & (_slots.size() - 1);
        _slots[i] = {key, std::move(value)};
        ++_used;
    }
    void Grow() {
        std::vector<Slot> old(2 * _slots.size());
        old.swap(_slots);
        _used = 0;
        for (Slot& s : old)
            if (s.key) Insert(s.key, std::move(s.value));
    }

    std::vector<Slot> _slots = std::vector<Slot>(64);
    std::size_t _used = 0;
};

}  // namespace Engine
