// The dialogs' computed texts: offline time, booster time left and the
// cattery's way to its next level, at their edges.

#include <gtest/gtest.h>

#include "ui/dialogs/DialogTexts.h"

using namespace Nimbra;

TEST(DialogTexts, OfflineTimeKeepsTwoDigitsAndWholeHoursPastNinetyNine) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{3725, "您已经离线01:02:05，"}, Case{360000, "您已经离线100:00:00，"},
                          Case{0, "您已经离线00:00:00，"}, Case{59, "您已经离线00:00:59，"},
                          Case{-40, "您已经离线00:00:00，"}})
        EXPECT_EQ(DialogTexts::OfflineTimeText(c.seconds), c.text) << c.seconds;
}

TEST(DialogTexts, BoosterTimeReadsAStartsDurationWhileOffAndWholeSecondsWhileOn) {
    BoosterTicker ticker;
    EXPECT_EQ(DialogTexts::BoosterLeftTimeText(ticker, 600), "10:00")
        << "never run: what a start gives";
    EXPECT_EQ(DialogTexts::BoosterLeftTimeText(ticker, -5), "00:00") << "no negative duration";
    ticker.Timer = 300;
    EXPECT_EQ(DialogTexts::BoosterLeftTimeText(ticker, 600), "05:00") << "just started";
    ticker.Update(0.5f);
    EXPECT_EQ(DialogTexts::BoosterLeftTimeText(ticker, 600), ticker.LeftTime());
    ticker.Update(299.4f);
    ASSERT_TRUE(ticker.IsOn());
    EXPECT_EQ(DialogTexts::BoosterLeftTimeText(ticker, 600), "00:00");
    ticker.Update(1.0f);  // ends below 0 with its last report kept
    EXPECT_EQ(DialogTexts::BoosterLeftTimeText(ticker, 600), "10:00");
}

TEST(DialogTexts, CatteryProgressIsClampedAndNeverDividesByZero) {
    struct Case {
        bool hasNext;
        double acc, condition;
        const char* text;
        float slider;
        double remaining;
    };
    for (const Case& c : {
             Case{false, 123, 0, "100%", 1, 0},  // top level
             Case{true, 2500, 10000, " 25%", 0.25f, 7500},
             Case{true, 0, 2000, " 0%", 0, 2000},
             Case{true, 2004.9, 2000, " 100%", 1, 0},  // reached, level not yet raised
             Case{true, 50, 0, " 100%", 1, 0},         // a zero condition counts as reached
             Case{true, -10, 100, " 0%", 0, 110},      // damaged total: no negative bar
             Case{true, 1, 3, " 33%", 1.0f / 3, 2},
         }) {
        const auto p = DialogTexts::Cattery(c.hasNext, c.acc, c.condition);
        EXPECT_EQ(p.percentText, c.text) << c.acc << "/" << c.condition;
        EXPECT_FLOAT_EQ(p.slider, c.slider) << c.acc << "/" << c.condition;
        EXPECT_DOUBLE_EQ(p.remaining, c.remaining) << c.acc << "/" << c.condition;
    }
}
