#pragma once
// The registry of one kind of timer (timeouts or intervals) inside
// TimerExecuter: ids, objects added but not yet registered, registered ones,
// and the pass that registers, updates and purges them.
//
// Order and ownership: ids start at 1 and only grow, so the registry, which
// appends each pass's additions, stays sorted by id and is searched by
// halving. Objects are owned by the list while added or registered and by the
// game's generic pool otherwise (shared by every list of the same kind). A
// pass never changes the registry while walking it: additions made by
// callbacks wait in the to-add list for the next pass and removals only mark
// objects.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "pool/GenericPool.h"

namespace Nimbra {

template <class Obj>
class TimerList {
public:
    // A fresh object with the next id, waiting for the next pass.
    Obj& Add() {
        std::unique_ptr<Obj> obj = GenericPool<Obj>::Get();
        obj->Id = ++_counter;
        _toAdd.push_back(std::move(obj));
        return *_toAdd.back();
    }

    // The registered object with `id`, or null (never issued, purged, or not
    // registered yet). Valid until the end of the next pass.
    Obj* Find(std::int32_t id) const {
        auto it = std::lower_bound(
            _registry.begin(), _registry.end(), id,
            [](const std::unique_ptr<Obj>& o, std::int32_t v) { return o->Id < v; });
        return it != _registry.end() && (*it)->Id == id ? it->get() : nullptr;
    }

    // Register the additions, update every registered object, purge the ones
    // found destroyed after their update.
    //
    // A callback that fails ends the walk before the purge. Nothing is lost:
    // destroyed objects stay destroyed, so the next pass notes and purges them.
    void Pass(float dt, std::int64_t now) {
        for (auto& obj : _toAdd) _registry.push_back(std::move(obj));
        _toAdd.clear();

        // Timers due in the same frame are called in the order of their ids,
        // i.e. of their creation. Index loop: the registry does not change
        // during the walk, but a callback may reach Find, which only reads it.
        const std::size_t count = _registry.size();
        bool anyNoted = false;
        for (std::size_t i = 0; i < count; ++i) {
            Obj& obj = *_registry[i];
            obj.Update(dt, now);
            if (obj.IsDestroyed) {
                obj.PurgeNoted = true;
                anyNoted = true;
            }
        }
        if (anyNoted) Purge();
    }

    // Make room for `count` timers at once (registered, waiting and pooled),
    // so that steady play up to that many allocates nothing from then on.
    void Reserve(std::size_t count) {
        _registry.reserve(count);
        _toAdd.reserve(count);
        for (std::size_t held = Live() + PooledCount(); held < count; ++held) {
            GenericPool<Obj>::Release(std::make_unique<Obj>());
        }
    }

    // Ids are never reused within a run; the counter starts at 0.
    std::int32_t Counter() const { return _counter; }
    std::size_t RegisteredCount() const { return _registry.size(); }
    std::size_t PendingCount() const { return _toAdd.size(); }
    std::size_t PooledCount() const {
        return static_cast<std::size_t>(GenericPool<Obj>::Pool().CountInactive());
    }
    std::size_t Live() const { return _registry.size() + _toAdd.size(); }

private:
    void Purge() {
        auto keep = _registry.begin();
        for (auto it = _registry.begin(); it != _registry.end(); ++it) {
            if ((*it)->PurgeNoted) {
                (*it)->Reset();
                GenericPool<Obj>::Release(std::move(*it));
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        _registry.erase(keep, _registry.end());
    }

    std::int32_t _counter = 0;
    std::vector<std::unique_ptr<Obj>> _toAdd;
    std::vector<std::unique_ptr<Obj>> _registry;
};

}  // namespace Nimbra
