// The gallery panel over the shipped tables and templates: the collection
// progress and its award, the detail area, the cells' lock and selection
// marks, and the grid that keeps only the rows in view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "GalleryTestWorld.h"
#include "economy/CatUtils.h"
#include "engine/object/RectTransform.h"
#include "tables/CatTableDataItem.h"
#include "ui/gallery/CatGalleryGridCell.h"
#include "ui/gallery/CatGalleryGridView.h"
#include "ui/gallery/CatGalleryUI.h"

namespace {

using namespace Nimbra;
using NimbraTest::GalleryTest;

// Boots a player from a list of unlocked cats, opens the gallery and reads the panel's own fields.
// Boot has to come before OpenGallery, and whatever the panel should show on opening, such as a
// received award or a raised display cat, is set between the two. The tests then act through
// button ids, cell taps, grid selection or economy changes. Cells exist only for rows near the
// view and are reused, so they are looked up by cat id.
class CatGalleryUITest : public GalleryTest {
protected:
    CatGalleryUI* OpenGallery() { return Open<CatGalleryUI>(UINameCode::CatGalleryUI); }
    // Returns null for a cat whose row is out of view. A cell found here may show another cat
    // after scrolling, so look it up again then.
    static CatGalleryGridCell* CellOf(CatGalleryUI& ui, int catId) {
        for (CatGalleryGridCell* c : ui.gridView->LiveCells())
            if (c->CatId == catId) return c;
        return nullptr;
    }
    // Counts from the loaded table, so the expected progress follows the shipped data. Each test
    // of the type adds 0 or 1.
    static int NormalCount() {
        int n = 0;
        for (const CatTableDataItem& td : *TableManager::GetTableDict<CatTableDataItem>())
            n += td.Is(CatType::Normal);
        return n;
    }
};

TEST_F(CatGalleryUITest, ProgressCountsOnlyNormalCatsAndShowsOneAwardState) {
    const int n = NormalCount();
    ASSERT_GT(n, 5);
    struct Case {
        const char* name;
        std::vector<int> unlocked;
        bool received;
        std::string progress;
        bool doing, wait, done;
    };
    // Eight unlocked cats of which only five are normal, so the progress must still read 5.
    std::vector<int> withOthers = Normals(5);
    withOthers.insert(withOthers.end(), {101, 102, Cats().WildCatId()});
    const Case cases[] = {
        {"five with special and wild", withOthers, false, "5/" + std::to_string(n), true, false,
         false},
        {"all, not received", Normals(n), false, std::to_string(n) + "/" + std::to_string(n), false,
         true, false},
        {"all, received", Normals(n), true, std::to_string(n) + "/" + std::to_string(n), false,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once for this test, so each case first takes that world down
        // and builds a new one. Without this the unlocked cats and the award would carry over
        // between cases.
        TearDown();
        SetUp();
        Boot(c.unlocked);
        if (c.received) Cats().IncreaseAwardReceivedNum(CatManager::kNormalProgressAwardKey);
        CatGalleryUI* ui = OpenGallery();
        ASSERT_TRUE(ui);
        EXPECT_EQ(ui->progressText->text(), c.progress);
        // The length of the list tells the cases apart: 8 entries mean 5 counted cats, n entries
        // mean all of them. With 30 normal cats the slider shows 5/30, about 0.167, or 1.
        const float expected =
            static_cast<float>(c.unlocked.size() == withOthers.size() ? 5 : n) / n;
        EXPECT_FLOAT_EQ(ui->progressSlider->value(), expected);
        EXPECT_EQ(ui->progressAwardText->text(), "+5000");
        EXPECT_EQ(ui->doingButton->activeSelf(), c.doing);
        EXPECT_EQ(ui->waitButton->activeSelf(), c.wait);
        EXPECT_EQ(ui->doneButton->activeSelf(), c.done);
    }
}

TEST_F(CatGalleryUITest, ReceivingTheCollectionAwardMarksItOnceAndTurnsToDone) {
    Boot(Normals(NormalCount()));
    CatGalleryUI* ui = OpenGallery();
    ASSERT_TRUE(ui);
    const double fish = FishManager::Instance().Data().Num;
    // The second press comes without a frame in between, so the award has to be marked within the
    // first call. Otherwise the count below would be 2 and a second tip would appear.
    ui->OnButtonClickEvent(CatGalleryUI::kReceiveAwardButton);
    ui->OnButtonClickEvent(CatGalleryUI::kReceiveAwardButton);
    Frames(3);
    EXPECT_EQ(Cats().Data().AwardDict.at(CatManager::kNormalProgressAwardKey), 1);
    EXPECT_FALSE(ui->waitButton->activeSelf());
    EXPECT_TRUE(ui->doneButton->activeSelf());
    ASSERT_EQ(SimpleTipsUI::ShownTips().size(), 1u);
    EXPECT_EQ(FishManager::Instance().Data().Num, fish);  // a red packet of the host, not fish
}

TEST_F(CatGalleryUITest, TheAwardCannotBeReceivedBeforeTheCollectionIsComplete) {
    // One cat short of the collection. The handler is called directly, whichever button is
    // showing, so the refusal must come from the handler itself.
    Boot(Normals(NormalCount() - 1));
    CatGalleryUI* ui = OpenGallery();
    ASSERT_TRUE(ui);
    ui->OnButtonClickEvent(CatGalleryUI::kReceiveAwardButton);
    EXPECT_FALSE(Cats().IsNormalProgressAwardReceived());
    EXPECT_TRUE(ui->doingButton->activeSelf());
}

TEST_F(CatGalleryUITest, WithoutNormalCatsTheSliderShowsZeroAndNoAwardIsOffered) {
    std::vector<CatTableDataItem> rows;
    for (const CatTableDataItem& row : *TableManager::GetTableDict<CatTableDataItem>())
        if (!row.Is(CatType::Normal)) rows.push_back(row);
    // The reduced table is put in place before Boot, so what is loaded afterwards finds no normal
    // cats.
    TableManager::CacheTable<CatTableDataItem>(rows);
    Boot({101});
    CatGalleryUI* ui = OpenGallery();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->progressText->text(), "0/0");
    EXPECT_FALSE(std::isnan(ui->progressSlider->value()));
    // 0 of 0 would give NaN if it were divided, and by count alone it would pass as complete. The
    // panel must show 0 and keep the award closed.
    EXPECT_EQ(ui->progressSlider->value(), 0.0f);
    EXPECT_TRUE(ui->doingButton->activeSelf());
    EXPECT_FALSE(ui->waitButton->activeSelf());
    ui->OnButtonClickEvent(CatGalleryUI::kReceiveAwardButton);
    EXPECT_FALSE(Cats().IsNormalProgressAwardReceived());
}

TEST_F(CatGalleryUITest, DetailAreaShowsTheSelectedCat) {
    Boot(Normals(5));
    CatGalleryUI* ui = OpenGallery();
    ASSERT_TRUE(ui);
    ASSERT_EQ(Cats().DisplayCatId(), 1);  // history alone does not raise the display cat
    // No frame is stepped after this, so the detail area must change within the call.
    ui->gridView->SelectCat(5);
    EXPECT_EQ(ui->nameText->text(), "黑猫");
    EXPECT_EQ(ui->levelText->text(), "05");
    EXPECT_EQ(ui->unlockStateText->text(), "已解锁");
    EXPECT_EQ(ui->sellPriceText->text(), "<sprite=3>995");
    EXPECT_EQ(ui->mouseChanceText->text(), "10%");
    EXPECT_EQ(ui->unlockAwardText->text(), "<sprite=0>100");
    ASSERT_TRUE(ui->detailImage->sprite);
    EXPECT_EQ(ui->detailImage->sprite, CatUtils::GetCatBodyIcon(5));
    // An id without a record changes nothing.
    ui->gridView->SelectCat(9999);
    EXPECT_EQ(ui->nameText->text(), "黑猫");
}

TEST_F(CatGalleryUITest, TappingALockedCellMovesBothMarksAndShowsItLocked) {
    Boot(Normals(3));
    CatGalleryUI* ui = OpenGallery();
    ASSERT_TRUE(ui);
    // Brings the first rows into view, so that cats 1 and 4 both have a live cell.
    ui->gridView->JumpTo(0);
    Frames(1);
    CatGalleryGridCell* selected = CellOf(*ui, 1);
    CatGalleryGridCell* locked = CellOf(*ui, 4);
    ASSERT_TRUE(selected && locked);
    EXPECT_TRUE(selected->cursor1->activeSelf() && selected->cursor2->activeSelf());
    EXPECT_FALSE(selected->lock->activeSelf());
    EXPECT_EQ(selected->image->color.a, 1.0f);
    EXPECT_TRUE(locked->lock->activeSelf());
    // A locked cat is drawn as a black shape at 100/255, about 0.39, opacity. The components are
    // not negative, so a sum of 0 means that each one is 0.
    EXPECT_EQ(locked->image->color.r + locked->image->color.g + locked->image->color.b, 0.0f);
    EXPECT_FLOAT_EQ(locked->image->color.a, 100.0f / 255.0f);
    EXPECT_FALSE(locked->cursor1->activeSelf() || locked->cursor2->activeSelf());

    // The tap reaches the grid's shared context, and from there both cells and the detail area.
    // The old cell must drop its marks and the new one gain them, without a frame in between.
    locked->OnButtonClickEvent(0);
    EXPECT_EQ(ui->gridView->Context().SelectedCatId(), 4);
    EXPECT_TRUE(locked->cursor1->activeSelf() && locked->cursor2->activeSelf());
    EXPECT_FALSE(selected->cursor1->activeSelf() || selected->cursor2->activeSelf());
    EXPECT_EQ(ui->unlockStateText->text(), "未解锁");
    EXPECT_EQ(ui->nameText->text(), "三花猫");
}

TEST_F(CatGalleryUITest, ACatUnlockedWhileThePanelIsOpenShowsAtOnce) {
    Boot(Normals(3));
    CatGalleryUI* ui = OpenGallery();
    ASSERT_TRUE(ui);
    ui->gridView->JumpTo(0);
    // Selecting the locked cat makes the detail area depend on it too, so the unlock below must
    // reach the cell, the detail text and the progress.
    ui->gridView->SelectCat(4);
    Frames(1);
    ASSERT_TRUE(CellOf(*ui, 4));
    ASSERT_TRUE(CellOf(*ui, 4)->lock->activeSelf());
    ASSERT_EQ(ui->unlockStateText->text(), "未解锁");

    // Raises the stored history only; the panel hears of it when the save below publishes it. The
    // checks follow without a frame, so the panel refreshes inside that call.
    Cats().IncreaseCatHistoryNum(4);
    Cats().SaveData();  // publishes the change
    EXPECT_FALSE(CellOf(*ui, 4)->lock->activeSelf());
    EXPECT_EQ(CellOf(*ui, 4)->image->color.a, 1.0f);
    EXPECT_EQ(ui->unlockStateText->text(), "已解锁");
    EXPECT_EQ(ui->progressText->text(), "4/30");
    EXPECT_TRUE(CellOf(*ui, 4)->cursor1->activeSelf());
}

TEST_F(CatGalleryUITest, GridKeepsOnlyTheRowsInViewAndReusesCellsWhileScrolling) {
    Boot(Normals(30));
    // The unlocked history alone leaves the display cat at 1, and the gallery would then open at
    // the top. Raising it makes the first position worth checking.
    Cats().TryLevelup(30);  // the display cat is the highest one
    CatGalleryUI* ui = OpenGallery();
    ASSERT_TRUE(ui);
    CatGalleryGridView& grid = *ui->gridView;
    const int items = static_cast<int>(grid.ItemCount());
    ASSERT_EQ(items, static_cast<int>(Cats().GalleryCatList().size()));

    // Opened on the row of the highest cat, which is alive and selected.
    ASSERT_TRUE(CellOf(*ui, 30));
    EXPECT_TRUE(CellOf(*ui, 30)->cursor1->activeSelf());
    EXPECT_FLOAT_EQ(grid.scrollRect->content->anchoredPosition().y,
                    grid.OffsetForIndex(grid.IndexOfCat(30)));
    EXPECT_GT(grid.OffsetForIndex(grid.IndexOfCat(30)), 0);

    // Checks the rules that must hold at any scroll position: fewer live cells than records, every
    // live cell active, and no two cells on the same cat. Repeated ids would leave the set smaller
    // than the list.
    auto checkLive = [&] {
        std::set<int> ids;
        const auto live = grid.LiveCells();
        EXPECT_LT(static_cast<int>(live.size()), items);
        for (CatGalleryGridCell* c : live) {
            EXPECT_TRUE(c->gameObject().activeSelf());
            ids.insert(c->CatId);
        }
        EXPECT_EQ(ids.size(), live.size());  // no record shown twice
    };
    checkLive();
    // Through the whole list and back, one step a frame.
    const float maxOffset = grid.ContentHeight() - grid.ViewportHeight();
    ASSERT_GT(maxOffset, 0);
    std::size_t made = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // Starts exactly at the bottom, which the way down may stop short of with its fixed steps.
        for (float y = maxOffset; y >= 0; y -= 37) {
            grid.scrollRect->MoveContentTo({0, y});
            Frames(1);
            checkLive();
        }
        for (float y = 0; y <= maxOffset; y += 37) {
            grid.scrollRect->MoveContentTo({0, y});
            Frames(1);
        }
        // The first pass has visited every position that the second one repeats, so by now the
        // grid owns all the cell objects it needs.
        if (pass == 0) made = grid.CellObjectCount();
    }
    EXPECT_EQ(grid.CellObjectCount(), made);  // the second pass builds nothing
    EXPECT_LT(static_cast<int>(made), items);
    grid.JumpTo(0);
    Frames(1);
    EXPECT_TRUE(CellOf(*ui, 1));
    EXPECT_FALSE(CellOf(*ui, 30));
}

TEST_F(CatGalleryUITest, ScrollToGlidesToTheRowAndStopsQuietlyWhenThePanelGoes) {
    Boot(Normals(30));
    Cats().TryLevelup(30);
    CatGalleryUI* ui = OpenGallery();
    ASSERT_TRUE(ui);
    CatGalleryGridView& grid = *ui->gridView;
    const float start = grid.scrollRect->content->anchoredPosition().y;
    // The glide needs a start below the top, or there would be no position between the two to
    // check.
    ASSERT_GT(start, 0);
    grid.ScrollTo(0, 0.5f, Engine::Ease::OutQuad);
    // Read while the glide is under way, so the content must lie strictly between its start and
    // the top.
    Frames(10);
    const float mid = grid.scrollRect->content->anchoredPosition().y;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, start);
    Frames(30);
    EXPECT_FLOAT_EQ(grid.scrollRect->content->anchoredPosition().y, 0);
    ASSERT_TRUE(CellOf(*ui, 1));

    // Starts a second glide and destroys the panel two frames into it, while the animation still
    // has a target to move.
    grid.ScrollTo(grid.IndexOfCat(30), 0.5f, Engine::Ease::OutQuad);
    Frames(2);
    UIManager::DestroyUI(UINameCode::CatGalleryUI);
    Frames(40);  // the running glide must not touch the destroyed view
    EXPECT_FALSE(UIManager::GetUI(UINameCode::CatGalleryUI));
}

TEST_F(CatGalleryUITest, ClosingButtonsDestroyThePanel) {
    // A player without unlocked cats must still be able to open the panel.
    Boot({});
    for (int id : {0, CatGalleryUI::kCloseButton}) {
        // Each button gets a panel of its own, because the one before it has been destroyed.
        CatGalleryUI* ui = OpenGallery();
        ASSERT_TRUE(ui);
        ui->OnButtonClickEvent(id);
        Frames(1);
        EXPECT_FALSE(UIManager::GetUI(UINameCode::CatGalleryUI)) << "button " << id;
    }
}

}  // namespace
