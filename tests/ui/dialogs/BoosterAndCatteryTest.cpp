// The booster panels follow their countdown while open (once per shown
// second, back to "to do" at 0 without reopening); the cattery panel follows
// fish and cat changes.

#include "DialogTestWorld.h"

#include "engine/ui/Slider.h"
#include "ui/dialogs/BoosterUI.h"
#include "ui/dialogs/CatteryUI.h"

using namespace Nimbra;
using NimbraTest::DialogTest;

// The countdown is driven by calling the ticker directly, with no runtime frame in between, so
// every text read after an Update must have been changed during that call and not by the panel's
// own frame.
TEST_F(DialogTest, ARunningBoosterCountsDownOnTheOpenPanelAndEndsOnIt) {
    constexpr auto code = UINameCode::AutoMergeUI;
    AutoMergeUI::Open();
    Settle();
    EXPECT_EQ(TextAt(code, "Plate/TimeRow/LeftTimeText"), "05:00")
        << "never run: what a start gives";
    EXPECT_EQ(TextAt(code, "Plate/LeftNumRow/LeftNumText"), "5");
    Click(code, "Plate/ToDoButton");
    EXPECT_FALSE(UIManager::IsUIOpen(code)) << "started after the video, then closed";
    Frames(1);

    AutoMergeUI::Open();
    Settle();
    EXPECT_TRUE(ActiveAt(code, "Plate/DoingButton/Label"));
    EXPECT_FALSE(ActiveAt(code, "Plate/ToDoButton"));
    EXPECT_EQ(TextAt(code, "Plate/LeftNumRow/LeftNumText"), "4");
    // The home screen's booster button runs the countdown in unscaled time.
    BoosterTicker& ticker = Cats().AutoMergeTicker();
    // Keeps a text only when it differs from the last one. From 300 s the first update already
    // reads 04:59, and 2.5 s later 297.5 s are left, which reads 04:57; a skipped or repeated
    // second would change the list.
    std::vector<std::string> shown;
    for (int i = 0; i < 150; ++i) {  // 2.5 s
        ticker.Update(1.0f / 60);
        const std::string t = TextAt(code, "Plate/TimeRow/LeftTimeText");
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"04:59", "04:58", "04:57"}));
    // Steps just past zero in one go, to about -0.01 s, so the end is reached while the panel
    // stays open.
    ticker.Update(ticker.Timer + 0.01f);
    EXPECT_EQ(TextAt(code, "Plate/TimeRow/LeftTimeText"), "05:00")
        << "ended: the next start's time";
    EXPECT_TRUE(ActiveAt(code, "Plate/ToDoButton"));
    EXPECT_FALSE(ActiveAt(code, "Plate/DoingButton/Label"));
}

TEST_F(DialogTest, TheCatteryPanelFollowsFishAndCats) {
    constexpr auto code = UINameCode::CatteryUI;
    // Empties the balance first; the panel's progress is measured against the accumulated total
    // read below, not against this balance.
    Fish().DecreaseNum(Fish().FishNum());
    CatteryUI::Open();
    Settle();
    const double acc = Fish().FishAccNum();  // the new player's starting fish
    auto next = Cats().GetNextLevelCatteryTableDataItem();
    ASSERT_TRUE(next);
    const double missing = next->Condition - acc;
    // The 100 fish added below must not reach the condition, or the remaining amount and `next`
    // would no longer describe the same level.
    ASSERT_GT(missing, 100);
    EXPECT_EQ(TextAt(code, "Plate/RemainRow/RemainText"),
              GoldUtils::ConvertNumAbbreviation(missing));

    Fish().IncreaseNum(100.0, true);
    EXPECT_EQ(TextAt(code, "Plate/RemainRow/RemainText"),
              GoldUtils::ConvertNumAbbreviation(missing - 100));
    auto* slider = Find(code, "Plate/ProgressSlider")->GetComponent<Engine::Slider>();
    // Shown progress is the accumulated total over the next level's condition, so the added 100
    // moves the slider as well as the text.
    EXPECT_FLOAT_EQ(slider->value(), static_cast<float>((acc + 100) / next->Condition));

    const std::string before = TextAt(code, "Plate/FishPerSecRow/FishPerSecText");
    Cats().AddNewCat(5);
    EXPECT_NE(TextAt(code, "Plate/FishPerSecRow/FishPerSecText"), before) << "a new cat's output";
}
