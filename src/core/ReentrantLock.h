#pragma once
// A re-entrant lock for the event bus: the thread holding it may take it
// again (handlers publish from inside a publish). Meets the standard Lockable
// shape for std::lock_guard. EventBus is its caller.
//
// It is biased to one "home" thread, the first to take it (in the game, the
// main thread), which takes it with no atomic read-modify-write and no CPU
// fence; any other thread pays for both sides with a heavy fence.
//
// Home thread (H = _homeDepth, W = _otherIn):
//   enter:  H = 1 (relaxed); barrier; if W (acquire): back off (below)
//   leave:  H = 0 (release)
//   again:  H + 1, and H - 1 on leaving (relaxed; only the home writes H)
// Other thread (holds _others, a mutex among non-home threads, while inside):
//   enter:  lock _others; W = 1 (relaxed); heavy fence; wait while H != 0
//           (acquire)
//   leave:  W = 0 (release); unlock _others
// Back off: the home thread that sees W clears H (release), takes _others
// (so no other thread is inside or waiting past its fence), sets H and lets
// _others go; a later other thread takes _others after that and sees H.
//
// Why it excludes: this is Dekker's store-then-load on both sides. The heavy
// fence is membarrier(PRIVATE_EXPEDITED): it runs a full barrier on every
// thread of the process at some point P while it waits. If the home thread's
// store of H precedes P in its program order, it is visible to the other's
// load of H after the fence; if it follows P, the home's later load of W sees
// the other's W = 1, stored before the call. The home's barrier is then only
// a compiler barrier, so the two accesses keep their program order around P.
// Where membarrier cannot be registered (old kernels, valgrind) both sides use
// a seq_cst fence, the ordinary form of the same argument. Data handed
// between holders is ordered by the release of H or W on leaving and the
// acquire load of the other flag on entering (or by _others when backing off).
// None of this depends on which thread is home.

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Nimbra {

class ReentrantLock {
public:
    ReentrantLock();
    ReentrantLock(const ReentrantLock&) = delete;
    ReentrantLock& operator=(const ReentrantLock&) = delete;

    // Takes the lock; returns whether the caller is the home thread, which
    // Release needs back (it saves the release from asking again).
    bool Acquire() {
        if (ThisThread() != _home.load(std::memory_order_relaxed)) [[unlikely]]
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

    void lock() { Acquire(); }
    void unlock() { Release(ThisThread() == _home.load(std::memory_order_relaxed)); }

    // Holds the lock for a scope; the bus's guard.
    class Hold {
    public:
        explicit Hold(ReentrantLock& lock) : _lock(lock), _home(lock.Acquire()) {}
        ~Hold() { _lock.Release(_home); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        ReentrantLock& _lock;
        const bool _home;
    };

private:
    // A number for the calling thread, never 0 and never reused in the run.
    static std::uint64_t ThisThread() {
        static constinit thread_local std::uint64_t t_id = 0;
        if (t_id == 0) [[unlikely]]
            t_id = NewThreadId();
        return t_id;
    }
    static std::uint64_t NewThreadId();

    void AcquireAsHome() {
        const unsigned depth = _homeDepth.load(std::memory_order_relaxed);
        if (depth != 0) {
            _homeDepth.store(depth + 1, std::memory_order_relaxed);
            return;
        }
        _homeDepth.store(1, std::memory_order_relaxed);
        if (_lightHome) {
            std::atomic_signal_fence(std::memory_order_seq_cst);
        } else {
            std::atomic_thread_fence(std::memory_order_seq_cst);
        }
        if (_otherIn.load(std::memory_order_acquire)) [[unlikely]]
            HomeBackOff();
    }
    bool AcquireSlow();
    void AcquireAsOther(std::uint64_t me);
    void ReleaseAsOther();
    void HomeBackOff();
    void HeavyFence();

    // Whether membarrier carries the other side, so the home needs only a
    // compiler barrier. Fixed before the lock is first taken.
    const bool _lightHome;
    // The home thread's number; 0 until the first thread takes the lock.
    std::atomic<std::uint64_t> _home{0};
    // H: how deep the home thread holds the lock, 0 when it is not inside.
    // Written only by the home thread; other threads only test it for 0. The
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
