#include "core/ReentrantLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Nimbra::ReentrantLock;

// What the threads share: a plain counter that only the lock protects, and a
// count of threads inside that must never be seen above one.
struct Shared {
    ReentrantLock lock;
    long counter = 0;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
};

// Takes the lock `depth` times over (through both ways of holding it) and
// counts once at the innermost level.
void TakeNested(Shared& s, int depth, int round) {
    if (depth == 0) {
        if (s.inside.fetch_add(1, std::memory_order_relaxed) != 0) ++s.overlaps;
        ++s.counter;
        // Now and then stay inside a while, so the others queue up behind.
        if (round % 64 == 0) std::this_thread::yield();
        s.inside.fetch_sub(1, std::memory_order_relaxed);
        return;
    }
    if (depth % 2 == 0) {
        ReentrantLock::Hold hold(s.lock);
        TakeNested(s, depth - 1, round);
    } else {
        std::lock_guard guard(s.lock);
        TakeNested(s, depth - 1, round);
    }
}

void Stress(Shared& s, int rounds) {
    for (int round = 0; round < rounds; ++round) TakeNested(s, 1 + round % 3, round);
}

TEST(ReentrantLockTest, ThreadsTakeItInTurnWhicheverThreadIsHome) {
    // The home is the first thread to take the lock.
    enum class Home { MainThread, EndedThread, Worker };
    struct Case {
        const char* what;
        Home home;
    };
    const Case cases[] = {
        {"the main thread is home", Home::MainThread},
        {"the home thread has ended", Home::EndedThread},
        {"a worker is home, the main thread is not", Home::Worker},
    };
    constexpr int kLongRounds = 20000;
    constexpr int kOtherRounds = 4000;
    for (const Case& c : cases) {
        Shared s;
        long expected = 0;
        if (c.home == Home::MainThread) {
            TakeNested(s, 1, 1);
            ++expected;
        } else if (c.home == Home::EndedThread) {
            std::thread([&] { TakeNested(s, 1, 1); }).join();
            ++expected;
        }
        std::atomic<bool> homeTaken{c.home != Home::Worker};
        std::vector<std::thread> threads;
        threads.emplace_back([&] {
            if (c.home == Home::Worker) {
                TakeNested(s, 1, 1);
                homeTaken = true;
            }
            Stress(s, kLongRounds);
        });
        while (!homeTaken) std::this_thread::yield();
        for (int i = 0; i < 2; ++i) threads.emplace_back([&] { Stress(s, kOtherRounds); });
        Stress(s, kOtherRounds);
        for (std::thread& t : threads) t.join();
        expected += (c.home == Home::Worker ? 1 : 0) + kLongRounds + 3L * kOtherRounds;

        EXPECT_EQ(s.overlaps.load(), 0) << c.what;
        EXPECT_EQ(s.counter, expected) << c.what;
        // Free again: another thread takes it.
        std::thread([&] { TakeNested(s, 2, 1); }).join();
        EXPECT_EQ(s.counter, expected + 1) << c.what;
    }
}

TEST(ReentrantLockTest, HolderTakesItAgainWhileAnotherThreadWaits) {
    Shared s;
    std::atomic<bool> waiting{false};
    std::atomic<bool> otherIn{false};
    std::thread other;
    {
        ReentrantLock::Hold outer(s.lock);
        EXPECT_TRUE(outer.Outermost());
        other = std::thread([&] {
            waiting = true;
            ReentrantLock::Hold hold(s.lock);
            otherIn = true;
            EXPECT_TRUE(hold.Outermost());
        });
        while (!waiting) std::this_thread::yield();
        for (int i = 0; i < 100; ++i) {
            ReentrantLock::Hold again(s.lock);
            EXPECT_FALSE(again.Outermost());
            std::this_thread::yield();
        }
        EXPECT_FALSE(otherIn.load());
    }
    // The outermost hold's end lets the other thread in.
    other.join();
    EXPECT_TRUE(otherIn.load());
}

}  // namespace
