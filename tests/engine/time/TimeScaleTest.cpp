#include "engine/time/TimeScale.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/time/Time.h"

namespace {

using Engine::Time;
using Engine::TimeScale;

class TimeScaleTest : public ::testing::Test {
protected:
    void SetUp() override { TimeScale::Reset(); }
    void TearDown() override { TimeScale::Reset(); }
};

// A booster and an advertisement overlapping, in both orders: the pause wins
// while it lasts, and ending it restores what the booster says at that moment.
TEST_F(TimeScaleTest, PauseWinsAndEndingItRestoresTheCurrentSpeed) {
    TimeScale::SetSpeed(2);
    TimeScale::SetPaused("ad", true);
    EXPECT_EQ(Time::timeScale, 0);
    TimeScale::SetSpeed(1);  // the booster ends under the ad
    TimeScale::SetPaused("ad", false);
    EXPECT_EQ(Time::timeScale, 1);

    TimeScale::SetPaused("ad", true);
    TimeScale::SetSpeed(2);  // a booster starts under the ad
    EXPECT_EQ(Time::timeScale, 0);
    TimeScale::SetPaused("ad", false);
    EXPECT_EQ(Time::timeScale, 2);
}

TEST_F(TimeScaleTest, RepeatedPauseOfOneCallerIsOnePause) {
    TimeScale::SetPaused("ad", true);
    TimeScale::SetPaused("ad", true);
    TimeScale::SetPaused("menu", true);
    TimeScale::SetPaused("ad", false);
    EXPECT_TRUE(TimeScale::IsPaused());
    TimeScale::SetPaused("menu", false);
    EXPECT_FALSE(TimeScale::IsPaused());
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(TimeScaleTest, UnusableSpeedsAreIgnored) {
    TimeScale::SetSpeed(2);
    for (float bad :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        TimeScale::SetSpeed(bad);
        EXPECT_EQ(TimeScale::Speed(), 2);
    }
}

}  // namespace
