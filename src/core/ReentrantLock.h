#pragma once
// A re-entrant lock for the event bus: the thread holding it may take it
// again (handlers publish from inside a publish). Taking it again costs a
// load and an add; taking it free costs one compare-and-swap; another thread
// waits by yielding. Meets the standard Lockable shape for std::lock_guard.

#include <atomic>
#include <thread>

namespace Nimbra {

class ReentrantLock {
public:
    void lock() {
        const std::thread::id me = std::this_thread::get_id();
        if (_owner.load(std::memory_order_relaxed) == me) {
            ++_depth;
            return;
        }
        std::thread::id none{};
        while (!_owner.compare_exchange_weak(none, me, std::memory_order_acquire,
                                             std::memory_order_relaxed)) {
            none = std::thread::id{};
            std::this_thread::yield();
        }
        _depth = 1;
    }

    void unlock() {
        if (--_depth == 0) _owner.store(std::thread::id{}, std::memory_order_release);
    }

private:
    std::atomic<std::thread::id> _owner{};
    // Written only by the owner.
    unsigned _depth = 0;
};

}  // namespace Nimbra
