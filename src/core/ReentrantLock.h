#pragma once
// A re-entrant lock for the event bus: the thread holding it may take it
// again (handlers publish from inside a publish). A standard recursive mutex
// and the holder's depth, which only the holder reads or writes. Meets the
// standard Lockable shape for std::lock_guard; EventBus holds it through Hold.

#include <mutex>

namespace Nimbra {

class ReentrantLock {
public:
    ReentrantLock() = default;
    ReentrantLock(const ReentrantLock&) = delete;
    ReentrantLock& operator=(const ReentrantLock&) = delete;

    void lock() {
        _mutex.lock();
        ++_depth;
    }
    void unlock() {
        --_depth;
        _mutex.unlock();
    }
    // Whether the caller, which holds the lock, holds it only once.
    bool Outermost() const { return _depth == 1; }

    // Holds the lock for a scope.
    class Hold {
    public:
        explicit Hold(ReentrantLock& lock) : _lock(lock) { _lock.lock(); }
        ~Hold() { _lock.unlock(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        // Whether this is the thread's only hold (nothing up its stack holds it).
        bool Outermost() const { return _lock.Outermost(); }

    private:
        ReentrantLock& _lock;
    };

private:
    std::recursive_mutex _mutex;
    // How deep the holder holds the lock; guarded by _mutex.
    unsigned _depth = 0;
};

}  // namespace Nimbra
