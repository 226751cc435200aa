#pragma once
// Keeps the running routines of one Runtime and resumes them in its routines
// phase. Components start and stop routines through their own methods; the
// Runtime stops a component's routines when it is deactivated or destroyed.
// Waiting routines cost a check each frame and no allocation.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace Engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` to its first wait and keeps it if it has not ended.
    RoutineHandle Start(Component& owner, Routine routine);
    bool IsRunning(std::uint64_t id) const;
    // Stops one routine of `owner` (no-op when it is not owner's or has ended).
    void Stop(const Component& owner, std::uint64_t id);
    void StopAll(const Component& owner);
    // Resumes every routine whose wait is over (called once a frame).
    void Tick();
    // Number of routines not yet ended (for tests and benchmarks).
    int count() const;
    // Owner of a running routine (children start on their parent's owner).
    Component* OwnerOf(std::uint64_t id) const;

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Handle<Component> owner;
        bool dead = false;
        bool resuming = false;
    };
    bool Resume(std::size_t index);  // false when the routine has ended
    bool Ready(const Entry& e) const;
    void Kill(Entry& e);
    void Compact();

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 0;
    int _ticking = 0;
    bool _dirty = false;
};

}  // namespace Engine
