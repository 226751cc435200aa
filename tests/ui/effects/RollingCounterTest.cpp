// A rolling counter eases to its target, rolls on from where it stands when
// the target moves, and holds for a scheduled wait first.

#include <gtest/gtest.h>

#include "ui/effects/RollingCounter.h"

namespace NimbraTest {
namespace {

using Nimbra::RollingCounter;

TEST(RollingCounter, EasesToItsTargetAndRollsOnFromWhereItStands) {
    RollingCounter c;
    c.Jump(100);
    EXPECT_FALSE(c.Advance(0.1f)) << "nothing to roll";
    c.RollTo(200, 0.5f);
    EXPECT_TRUE(c.Advance(0.25f));
    const double half = c.Shown();
    EXPECT_GT(half, 150) << "out-quad: more than half the way at half the time";
    EXPECT_LT(half, 200);
    c.RollTo(0, 0.5f);  // the target moves mid-roll
    EXPECT_DOUBLE_EQ(c.Shown(), half) << "no jump when the target moves";
    c.Advance(0.6f);
    EXPECT_DOUBLE_EQ(c.Shown(), 0);
    EXPECT_FALSE(c.Rolling());
    c.RollTo(50, 0);
    EXPECT_DOUBLE_EQ(c.Shown(), 50) << "a roll of no length shows the value at once";
}

TEST(RollingCounter, AScheduledRollHoldsThenRollsOverItsLength) {
    RollingCounter c;
    c.Jump(10);
    c.RollTo(20);
    c.Schedule(1.0f, 0.5f);
    EXPECT_FALSE(c.Advance(0.9f));
    EXPECT_DOUBLE_EQ(c.Shown(), 10);
    c.RollTo(30);  // more arrives while it waits: the wait and the length stay
    EXPECT_FALSE(c.Advance(0.05f));
    c.Advance(0.3f);
    EXPECT_GT(c.Shown(), 10);
    EXPECT_LT(c.Shown(), 30);
    c.Advance(0.25f);
    EXPECT_DOUBLE_EQ(c.Shown(), 30);
}

}  // namespace
}  // namespace NimbraTest
