// The cat dialogs over the shipped templates and tables: rewards after a
// video are granted once per request and only while the panel and its cat
// are still there; the wild cat's reward uses the price of that moment.

#include "DialogTestWorld.h"

#include <set>

#include "ui/dialogs/LuckyCatUI.h"
#include "ui/dialogs/SellCatUI.h"
#include "ui/dialogs/WildCatUI.h"

using namespace Nimbra;
using NimbraTest::DialogTest;

namespace {

class CatDialogs : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        Fish().DecreaseNum(Fish().FishNum());  // every payment then shows as the balance
    }
};

}  // namespace

TEST_F(CatDialogs, AVideoSalePaysTwiceThePriceOnceWhateverTheHostRepliesAfterwards) {
    const int index = Cats().AddNewCat(3);  // SellPrice 173
    SellCatUI::Open(index, 3);
    Settle();
    EXPECT_EQ(TextAt(UINameCode::SellCatUI, "Plate/PriceTextRow/PriceText"), "173");
    Click(UINameCode::SellCatUI, "Plate/VideoSellButton");
    EXPECT_DOUBLE_EQ(Fish().FishNum(), 346);
    EXPECT_FALSE(Cats().CatPool().contains(index));

    // The host's own "watched" reply for the same request, in the same frame and later.
    HostRepliesVideoWatched();
    Frames(2);
    HostRepliesVideoWatched();
    EXPECT_DOUBLE_EQ(Fish().FishNum(), 346);
    EXPECT_EQ(VideoReward::GrantCount(), 1);
}

TEST_F(CatDialogs, ASaleOfACatMergedOrSoldMeanwhilePaysNothingAndCloses) {
    const int index = Cats().AddNewCat(3);
    SellCatUI::Open(index, 3);
    Settle();
    Cats().RemoveCat(index);  // merged away while the panel was open
    Click(UINameCode::SellCatUI, "Plate/VideoSellButton");
    EXPECT_DOUBLE_EQ(Fish().FishNum(), 0);
    EXPECT_FALSE(UIManager::IsUIOpen(UINameCode::SellCatUI));
}

TEST_F(CatDialogs, TheWildCatRewardUsesThePriceOfTheMomentAndNeedsTheCat) {
    const int wild = Cats().AddNewCat(Cats().WildCatId());
    Cats().IncreaseWildCatNum();
    WildCatUI::Open(wild);
    Settle();
    const double shown = WildCatUI::RewardAmount();
    EXPECT_EQ(TextAt(UINameCode::WildCatUI, "Plate/FishTextRow/FishText"),
              "+" + GoldUtils::ConvertNumAbbreviation(shown));
    // The waiting cat grows dearer while the panel is open.
    Cats().IncreaseCatBuyNum(Cats().WaitingCatId());
    const double now = WildCatUI::RewardAmount();
    ASSERT_GT(now, shown);
    Click(UINameCode::WildCatUI, "Plate/VideoButton");
    EXPECT_DOUBLE_EQ(Fish().FishNum(), now);
    EXPECT_FALSE(Cats().CatPool().contains(wild));
    EXPECT_EQ(Cats().Data().WildCatNum, 0);

    // A second panel for the wild cat already gone pays nothing and closes.
    WildCatUI::Open(wild);
    Settle();
    Click(UINameCode::WildCatUI, "Plate/VideoButton");
    EXPECT_DOUBLE_EQ(Fish().FishNum(), now);
    EXPECT_FALSE(UIManager::IsUIOpen(UINameCode::WildCatUI));
}

TEST_F(CatDialogs, TheLuckyDrawNeverGivesACatWhileTheSlotsAreFull) {
    auto draws = [] {
        std::set<LuckyCatUI::Outcome> seen;
        for (int i = 0; i < 300; ++i) seen.insert(LuckyCatUI::Draw());
        return seen;
    };
    EXPECT_EQ(draws().size(), 3u) << "free slots: every outcome";
    while (!Cats().IsPoolFull()) Cats().AddNewCat(1);
    EXPECT_EQ(draws(), (std::set{LuckyCatUI::Outcome::RedPacket, LuckyCatUI::Outcome::Fish}));
}
