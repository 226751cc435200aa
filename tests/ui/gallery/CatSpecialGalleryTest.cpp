// The special gallery and the help panel over the shipped templates: the
// award state of each special cat, a cat without its "TableTrans" row, the
// claim button, and the closing buttons.

#include <gtest/gtest.h>

#include "GalleryTestWorld.h"
#include "economy/CatUtils.h"
#include "economy/GoldUtils.h"
#include "tables/TransTableDataItem.h"
#include "ui/gallery/CatHelpUI.h"
#include "ui/gallery/CatSpecialGalleryScrollViewCell.h"
#include "ui/gallery/CatSpeicalGalleryUI.h"

namespace {

using namespace Nimbra;
using NimbraTest::GalleryTest;
using Cell = CatSpecialGalleryScrollViewCell;

// Cells are looked up by cat id rather than by position, and their state is read as one set of
// switches. Clicks are sent straight to a cell's handler with the button's number, so no pointer
// input is involved.
class CatSpecialGalleryTest : public GalleryTest {
protected:
    CatSpeicalGalleryUI* OpenSpecial() {
        return Open<CatSpeicalGalleryUI>(UINameCode::CatSpeicalGalleryUI);
    }
    // Skips cells that hold no data and gives null when the cat has no cell; the claim test
    // dereferences the result directly.
    static Cell* CellOf(CatSpeicalGalleryUI& ui, int catId) {
        for (Cell* c : ui.scrollView->Cells())
            if (c->ItemData() && c->ItemData()->Id == catId) return c;
        return nullptr;
    }
    // One switch per object that tells the award states apart, compared as a whole so that a
    // leftover button or background from another state fails too.
    struct Flags {
        bool doing, wait, done, doingBg, waitBg, doneMask;
        bool operator==(const Flags&) const = default;
    };
    static Flags FlagsOf(const Cell& c) {
        return {c.doingButton->activeSelf(), c.waitButton->activeSelf(), c.doneButton->activeSelf(),
                c.doingBg->activeSelf(),     c.waitBg->activeSelf(),     c.doneMask->activeSelf()};
    }
};

TEST_F(CatSpecialGalleryTest, ListsTheSpecialCatsWithTheirAwardState) {
    // lion locked, tiger unlocked, panda unlocked with its award received
    Boot({102, 103});
    // Has to come before the panel opens, since the cells are read right after opening.
    Cats().IncreaseAwardReceivedNum(103);
    CatSpeicalGalleryUI* ui = OpenSpecial();
    ASSERT_TRUE(ui);
    ASSERT_EQ(ui->scrollView->Cells().size(), 3u);
    struct Case {
        int id;
        const char* name;
        Flags flags;
    };
    // Locked shows "doing" on its own background and unlocked shows "wait" on its own; a received
    // award shows "done" with the mask but shares the "doing" background.
    const Case cases[] = {
        {101, "狮子", {true, false, false, true, false, false}},
        {102, "老虎", {false, true, false, false, true, false}},
        {103, "熊猫", {false, false, true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Cell* cell = CellOf(*ui, c.id);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->nameText->text(), c.name);
        EXPECT_EQ(cell->conditionText->text(), Cats().GetTransTableDataItemByCatId(c.id)->Des);
        // The expected award follows the cat's UpgradeRewardId to its award row and abbreviates
        // AwardMax.
        EXPECT_EQ(
            cell->awardText->text(),
            GoldUtils::ConvertNumAbbreviation(
                AwardUtils::GetAwardTableDataItem(cell->ItemData()->UpgradeRewardId)->AwardMax));
        EXPECT_TRUE(FlagsOf(*cell) == c.flags);
        EXPECT_EQ(cell->image->sprite, CatUtils::GetCatBodyIcon(c.id));
    }
}

TEST_F(CatSpecialGalleryTest, ACatWithoutItsTransRowLogsAndKeepsTheTemplateTexts) {
    // Copies every row but the lion's, then replaces the cached table before the panel opens.
    // SetUp loads the tables again for the next test.
    std::vector<TransTableDataItem> rows;
    for (const TransTableDataItem& row : *TableManager::GetTableDict<TransTableDataItem>())
        if (row.Index != 101) rows.push_back(row);
    TableManager::CacheTable<TransTableDataItem>(rows);
    Boot({});
    CatSpeicalGalleryUI* ui = OpenSpecial();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                        "[KQ][CatSpecialGalleryScrollViewCell]: transTd==null; catId=101"));
    Cell* lion = CellOf(*ui, 101);
    Cell* tiger = CellOf(*ui, 102);
    ASSERT_TRUE(lion && tiger);
    // The name still appears without the row; only the condition and award texts stay as the
    // template has them. The tiger's differing condition shows that one missing row does not
    // affect its neighbour.
    EXPECT_EQ(lion->nameText->text(), "狮子");
    EXPECT_EQ(lion->conditionText->text(), "合成猫咪时有机会获得");
    EXPECT_EQ(lion->awardText->text(), "0");
    EXPECT_NE(tiger->conditionText->text(), "合成猫咪时有机会获得");
}

TEST_F(CatSpecialGalleryTest, ClaimingAnUnlockAwardMarksItOnceAndClosesThePanel) {
    Boot({102});
    CatSpeicalGalleryUI* ui = OpenSpecial();
    ASSERT_TRUE(ui);
    const double fish = FishManager::Instance().Data().Num;
    CellOf(*ui, 102)->OnButtonClickEvent(1);
    // No frame runs between the taps, so the panel's cell is still reachable. The second tap must
    // change nothing: the count stays 1, not 2, and one tip is shown.
    CellOf(*ui, 102)->OnButtonClickEvent(1);  // a second tap in the same frame
    Frames(3);
    EXPECT_EQ(Cats().Data().AwardDict.at(102), 1);
    EXPECT_EQ(SimpleTipsUI::ShownTips().size(), 1u);
    EXPECT_FALSE(UIManager::GetUI(UINameCode::CatSpeicalGalleryUI));
    // Claiming marks the award and shows a tip, but the fish balance does not move by this point.
    EXPECT_EQ(FishManager::Instance().Data().Num, fish);

    // A locked cat's claim grants nothing; "doing" closes as well.
    for (int arg : {1, 0}) {
        // Both arguments close the panel, so each round needs a newly opened one.
        ui = OpenSpecial();
        ASSERT_TRUE(ui);
        CellOf(*ui, 101)->OnButtonClickEvent(arg);
        Frames(1);
        EXPECT_FALSE(Cats().IsSpecialUnlockAwardReceived(101));
        EXPECT_FALSE(UIManager::GetUI(UINameCode::CatSpeicalGalleryUI)) << arg;
    }
    // "done" (2) keeps the panel open.
    ui = OpenSpecial();
    ASSERT_TRUE(ui);
    CellOf(*ui, 102)->OnButtonClickEvent(2);
    Frames(1);
    EXPECT_TRUE(UIManager::GetUI(UINameCode::CatSpeicalGalleryUI));
}

TEST_F(CatSpecialGalleryTest, PanelsBuildWithoutErrorsAndButtonZeroCloses) {
    Boot({});
    for (UINameCode code :
         {UINameCode::CatSpeicalGalleryUI, UINameCode::CatHelpUI, UINameCode::CatGalleryUI}) {
        SCOPED_TRACE(static_cast<int>(code));
        // Opened through the base type so that three different panels share one loop; the click
        // below then reaches each panel's own handler.
        UIBase* ui = Open<UIBase>(code);
        ASSERT_TRUE(ui);
        // Looks at the captured log before closing, so errors from booting count as well as those
        // from building the panel.
        for (const auto& e : log.sink().Entries())
            EXPECT_NE(e.level, Engine::LogLevel::Error) << e.line;
        ui->OnButtonClickEvent(0);
        Frames(1);
        EXPECT_FALSE(UIManager::GetUI(code));
    }
}

}  // namespace
