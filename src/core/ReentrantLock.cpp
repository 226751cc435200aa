#include "core/ReentrantLock.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "core/KLog.h"

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Nimbra {

namespace {

#if defined(__linux__) && defined(SYS_membarrier)
long Membarrier(int command) {
    return syscall(SYS_membarrier, command, 0U, 0);
}
#endif

// Registers the process for expedited private membarrier once; false where
// the kernel (or a tool running the program) does not offer it.
bool MembarrierReady() {
#if defined(__linux__) && defined(SYS_membarrier)
    static const bool s_ready = [] {
        const long commands = Membarrier(MEMBARRIER_CMD_QUERY);
        if (commands < 0 || (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) return false;
        return Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
    }();
    return s_ready;
#else
    return false;
#endif
}

// The other side's fence: a barrier on every thread (the home's included)
// where a home may exist, else an ordinary full fence.
void HeavyFence() {
#if defined(__linux__) && defined(SYS_membarrier)
    if (MembarrierReady()) {
        // Once registered the call does not fail; should it, the home's
        // compiler barrier would not be enough, so keep asking rather than enter.
        for (bool logged = false; Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0;
             logged = true) {
            if (!logged) {
                KLog::E("ReentrantLock",
                        std::string("membarrier failed; retrying; errno=") + std::strerror(errno));
            }
            std::this_thread::yield();
        }
        return;
    }
#endif
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

std::uint64_t NewThreadNumber() {
    static std::atomic<std::uint64_t> s_next{1};
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

bool ReentrantLock::AcquireSlow() {
    if (t_thread == 0) t_thread = NewThreadNumber();
    const std::uint64_t me = t_thread;
    // The first thread to take the lock becomes its home, where the other
    // side can fence for it.
    std::uint64_t none = kNoThread;
    if (_home.load(std::memory_order_relaxed) == kNoThread && MembarrierReady() &&
        _home.compare_exchange_strong(none, me, std::memory_order_relaxed)) {
        AcquireAsHome();
        return true;
    }
    AcquireAsOther(me);
    return false;
}

void ReentrantLock::AcquireAsOther(std::uint64_t me) {
    if (_otherOwner.load(std::memory_order_relaxed) == me) {
        ++_otherDepth;
        return;
    }
    _others.lock();
    _otherIn.store(true, std::memory_order_relaxed);
    HeavyFence();
    while (_homeDepth.load(std::memory_order_acquire) != 0) std::this_thread::yield();
    _otherOwner.store(me, std::memory_order_relaxed);
    _otherDepth = 1;
}

void ReentrantLock::ReleaseAsOther() {
    if (--_otherDepth != 0) return;
    _otherOwner.store(0, std::memory_order_relaxed);
    _otherIn.store(false, std::memory_order_release);
    _others.unlock();
}

void ReentrantLock::HomeBackOff() {
    // Release: a waiting thread that reads this store must also see what the
    // home wrote the last time it was inside.
    _homeDepth.store(0, std::memory_order_release);
    _others.lock();
    _homeDepth.store(1, std::memory_order_relaxed);
    _others.unlock();
}

}  // namespace Nimbra
