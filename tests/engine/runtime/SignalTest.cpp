// Signals: slots may disconnect themselves and others while the signal is
// raised, and scoped connections end with their scope.

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Signal.h"

using namespace Engine;

TEST(Signal, SlotsMayDisconnectThemselvesAndOthersWhileRaised) {
    Signal<int> s;
    std::vector<int> calls;
    Connection second;
    Connection first = s.Connect([&](int v) {
        calls.push_back(v);
        first.Disconnect();
        second.Disconnect();
        s.Connect([&](int w) { calls.push_back(100 + w); });
    });
    second = s.Connect([&](int v) { calls.push_back(-v); });
    s.Emit(1);
    s.Emit(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
    {
        ScopedConnection scoped = s.Connect([&](int) { calls.push_back(0); });
    }
    s.Emit(3);
    EXPECT_EQ(calls.back(), 103);
}
