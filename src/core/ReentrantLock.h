#pragma once
// A re-entrant lock for the event bus: the thread holding it may take it
// again (handlers publish from inside a publish). Meets the standard Lockable
// shape for std::lock_guard; EventBus holds it through Hold.
//
// It is biased to one "home" thread, the first to take it (in the game, the
// main thread), which takes it with plain loads and stores, no atomic
// read-modify-write and no CPU fence; other threads pay for both sides.
//
// Home thread (H = _homeDepth, W = _otherIn):
//   enter:  H = 1 (relaxed); compiler barrier; if W (acquire): back off
//   again:  H + 1, and H - 1 on leaving (relaxed; only the home writes H)
//   leave:  H = 0 (release)
// Other thread (holds _others, a mutex among non-home threads, while inside):
//   enter:  lock _others; W = 1 (relaxed); heavy fence; wait while H != 0
//           (acquire)
//   leave:  W = 0 (release); unlock _others
// Back off: the home thread that sees W clears H (release), takes _others
// (so no other thread is inside or waiting past its fence), sets H and lets
// _others go; a later other thread takes _others after that and sees H.
//
// Why it excludes: Dekker's store-then-load on both sides. The heavy fence
// is membarrier(PRIVATE_EXPEDITED), which runs a full barrier on every
// thread of the process at some point P while it waits. If the home's store
// of H precedes P in its program order, the other's load of H after the fence
// sees it; if it follows P, the home's later load of W sees the other's
// W = 1, stored before the call. The compiler barrier keeps the home's two
// accesses in program order. Data passes between holders through the release
// of H or W on leaving and the acquire load of the other flag on entering (or
// through _others when backing off). None of this depends on which thread is
// home. Where membarrier cannot be registered (old kernels, valgrind) no home
// is chosen: every thread takes the mutex path, which is then the whole lock.

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>

namespace Nimbra {

class ReentrantLock {
public:
    constexpr ReentrantLock() = default;
    ReentrantLock(const ReentrantLock&) = delete;
    ReentrantLock& operator=(const ReentrantLock&) = delete;

    // Takes the lock; returns whether the caller is the home thread, which
    // Release and Outermost take back (it saves asking again).
    bool Acquire() {
        if (t_thread != _home.load(std::memory_order_relaxed)) [[unlikely]]
            return AcquireSlow();
        AcquireAsHome();
        return true;
    }
    void Release(bool home) {
        if (!home) [[unlikely]] {
            ReleaseAsOther();
            return;
        }
        const unsigned depth = _homeDepth.load(std::memory_order_relaxed);
        if (depth != 1) {
            _homeDepth.store(depth - 1, std::memory_order_relaxed);
            return;
        }
        _homeDepth.store(0, std::memory_order_release);
    }
    // Whether the caller, which holds the lock, holds it only once.
    bool Outermost(bool home) const {
        return home ? _homeDepth.load(std::memory_order_relaxed) == 1 : _otherDepth == 1;
    }

    void lock() { Acquire(); }
    void unlock() { Release(t_thread == _home.load(std::memory_order_relaxed)); }

    // Holds the lock for a scope.
    class Hold {
    public:
        explicit Hold(ReentrantLock& lock) : _lock(lock), _home(lock.Acquire()) {}
        ~Hold() { _lock.Release(_home); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        // Whether this is the thread's only hold (nothing up its stack holds it).
        bool Outermost() const { return _lock.Outermost(_home); }

    private:
        ReentrantLock& _lock;
        const bool _home;
    };

private:
    // "No thread": never a thread's number, so an unnumbered thread (0) and
    // a lock without a home both miss the fast path.
    static constexpr std::uint64_t kNoThread = std::numeric_limits<std::uint64_t>::max();

    void AcquireAsHome() {
        const unsigned depth = _homeDepth.load(std::memory_order_relaxed);
        if (depth != 0) {
            _homeDepth.store(depth + 1, std::memory_order_relaxed);
            return;
        }
        _homeDepth.store(1, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (_otherIn.load(std::memory_order_acquire)) [[unlikely]]
            HomeBackOff();
    }
    bool AcquireSlow();
    void AcquireAsOther(std::uint64_t me);
    void ReleaseAsOther();
    void HomeBackOff();

    // The calling thread's number, given on its first slow take; never 0
    // afterwards and never reused in the run.
    static inline constinit thread_local std::uint64_t t_thread = 0;

    // The home thread's number; kNoThread until one is chosen.
    std::atomic<std::uint64_t> _home{kNoThread};
    // H: how deep the home thread holds the lock, 0 when it is not inside.
    // Written only by the home thread; others only test it for 0. The
    // outermost take and release store constants, so back-to-back takes
    // carry no store-to-load chain through it.
    std::atomic<unsigned> _homeDepth{0};
    // W: a non-home thread is inside or past its fence on the way in.
    std::atomic<bool> _otherIn{false};

    std::mutex _others;
    // The non-home thread inside, or 0; it alone writes its own number here.
    std::atomic<std::uint64_t> _otherOwner{0};
    // Written only by that thread.
    unsigned _otherDepth = 0;
};

}  // namespace Nimbra
