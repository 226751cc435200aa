/*
 * Drives the gallery panel from the cat economy, the tables and the grid's shared selection.
 * Selecting a cat, on opening or by a tap on a cell, raises the grid's notification, and
 * UpdateDetail answers it by filling the detail area and handing the grid its list again. A cat
 * data change redraws the progress area and then takes the same detail path. The callbacks joined
 * in OnUIAwake hold a pointer to the panel, so OnUIDestroy has to drop them.
 */
#include "ui/gallery/CatGalleryUI.h"

#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/CatUtils.h"
#include "engine/debug/StateDump.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/RectTransform.h"
#include "storage/SaveEvent.h"
#include "tables/AwardUtils.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"
#include "ui/gallery/CatGalleryGridCell.h"
#include "ui/gallery/GalleryTexts.h"

namespace Nimbra {

namespace {

// A handle can resolve to null, for instance when a field is not bound, so the helpers here skip
// the call or report a default instead of dereferencing it.
void SetText(const Engine::Handle<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

nlohmann::json TextOf(const Engine::Handle<Engine::Text>& text) {
    const Engine::Text* t = text.Get();
    return t ? nlohmann::json(t->text()) : nlohmann::json();
}

bool ActiveOf(const Engine::Handle<Engine::GameObject>& object) {
    const Engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}

struct Progress {
    std::int32_t count = 0;
    std::int32_t unlocked = 0;
    // An empty collection (no normal cat in the table) is never complete: no award for nothing.
    bool complete() const { return count > 0 && unlocked == count; }
};

// Only normal cats are collected; special and wild ones are listed but not counted.
Progress NormalProgress() {
    CatManager& cats = CatManager::Instance();
    Progress p;
    for (const CatTableDataItem* td : cats.GalleryCatList()) {
        // Null entries and cats of other types are passed over. With three normal cats, two of
        // them unlocked, and one unlocked special cat, the result is 2 of 3, so not complete.
        if (!td || !td->Is(CatType::Normal)) continue;
        ++p.count;
        if (cats.IsCatUnlock(td->Id)) ++p.unlocked;
    }
    return p;
}

}  // namespace

void CatGalleryUI::Open() {
    UIManager::OpenUI(UINameCode::CatGalleryUI);
}

// The selection is joined here so that the SelectCat call in OnUIOpen already reaches UpdateDetail
// and fills the detail area.
void CatGalleryUI::OnUIAwake() {
    CatManager::Instance().Data();  // loads the cats when the panel comes before the boot does
    UpdateProgress();
    if (CatGalleryGridView* grid = gridView.Get())
        _selection = grid->RegisterSelectedCatChangeEvent(
            [this](std::int32_t catId) { UpdateDetail(catId); });
    else
        KLog::E(kTag, "the panel has no grid view");
    _catDataChange = ScopedSubscription::Make<CatDataChangeEvent>(
        EventHandler::Of<&CatGalleryUI::OnCatDataChange>(*this));
    _dump = Engine::StateDump::AddSection("gallery", [this] { return DumpState(); });
}

void CatGalleryUI::OnUIDestroy() {
    if (CatGalleryGridView* grid = gridView.Get())
        grid->UnregisterSelectedCatChangeEvent(_selection);
    // Also covers the case where the grid is already gone and could not be asked to remove the
    // callback.
    _selection.Disconnect();
    _catDataChange.Reset();
    _dump.Disconnect();
}

void CatGalleryUI::OnUIOpen() {
    CatGalleryGridView* grid = gridView.Get();
    if (!grid) return;
    CatManager& cats = CatManager::Instance();
    const std::int32_t displayCatId = cats.DisplayCatId();
    // Selecting comes first, so the cells are filled with the display cat already stored in the
    // shared context.
    grid->SelectCat(displayCatId);
    // Selecting refreshes the grid only when the display cat has a record; this call hands over
    // the list in either case, and IndexOfCat below searches that list.
    grid->UpdateContents(cats.GalleryCatList());
    // A display cat absent from the list gives index -1, which is raised to 0, the first cell.
    grid->JumpTo(std::max(0, grid->IndexOfCat(displayCatId)));
}

void CatGalleryUI::OnCatDataChange(const CatDataChangeEvent&) {
    UpdateProgress();
    // A reload rebuilds the gallery list the grid points into, and the award
    // rows may have come since the selection: show the selected cat again
    // (which hands the grid the new list).
    CatGalleryGridView* grid = gridView.Get();
    if (!grid) return;
    const std::int32_t selected = grid->Context().SelectedCatId();
    // UpdateDetail returns early for an id without a record and would leave the grid on the old
    // list, so that case hands the grid the new list directly.
    if (CatManager::GetCatTableDataItem(selected))
        UpdateDetail(selected);
    else
        grid->UpdateContents(CatManager::Instance().GalleryCatList());
}

void CatGalleryUI::UpdateProgress() {
    const Progress p = NormalProgress();
    if (auto award = AwardUtils::TableItem_gallery_normal_rp())
        SetText(progressAwardText, GalleryTexts::ProgressAward(award->AwardMax));
    else
        KLog::W(kTag, "no award row; key=gallery_normal_rp");
    SetText(progressText, GalleryTexts::Progress(p.unlocked, p.count));
    if (Engine::Slider* slider = progressSlider.Get())
        slider->SetValue(GalleryTexts::ProgressValue(p.unlocked, p.count));
    const bool received = CatManager::Instance().IsNormalProgressAwardReceived();
    // Exactly one of the three buttons is active. With 4 of 5 cats unlocked it is "doing"; with 5
    // of 5 it is "wait" until the award is received, then "done". Should the table gain a normal
    // cat that is still locked, "doing" returns even after the award was received.
    SetActive(doingButton, !p.complete());
    SetActive(waitButton, p.complete() && !received);
    SetActive(doneButton, p.complete() && received);
}

void CatGalleryUI::UpdateDetail(std::int32_t catId) {
    auto td = CatManager::GetCatTableDataItem(catId);
    if (!td) return;
    SetText(nameText, td->Name);
    SetText(levelText, GalleryTexts::Level(td->Lv));
    SetText(sellPriceText, GalleryTexts::SellPrice(td->SellPrice));
    SetText(mouseChanceText, GalleryTexts::Percent(td->MousePercentage));
    const bool unlocked = CatManager::Instance().IsCatUnlock(catId);
    SetText(unlockStateText, unlocked ? GalleryTexts::kUnlocked : GalleryTexts::kLocked);
    if (auto award = AwardUtils::GetAwardTableDataItem(td->UpgradeRewardId))
        SetText(unlockAwardText, GalleryTexts::UnlockAward(award->AwardMax));
    // The context stores the new id before it raises the notification, so the cells refreshed here
    // are filled with the new selection in place.
    if (CatGalleryGridView* grid = gridView.Get())
        grid->UpdateContents(CatManager::Instance().GalleryCatList());
    if (Engine::Image* img = detailImage.Get()) {
        img->sprite = CatUtils::GetCatBodyIcon(*td);
        img->SetNativeSize();
    }
}

void CatGalleryUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 0 || arg == kCloseButton) {
        DestroySelf();
    } else if (arg == kReceiveAwardButton) {
        ReceiveProgressAward();
    }
}

void CatGalleryUI::ReceiveProgressAward() {
    CatManager& cats = CatManager::Instance();
    // The conditions are read from the economy again and not inferred from the visible button, so
    // a repeated or late click does not count the award twice.
    if (!NormalProgress().complete() || cats.IsNormalProgressAwardReceived()) {
        KLog::W(kTag, "the collection award cannot be received now");
        return;
    }
    // Saves and publishes, which turns the buttons to "done".
    SaveEvent scope("gallery claim");
    cats.IncreaseAwardReceivedNum(CatManager::kNormalProgressAwardKey);
    SimpleTipsUI::TipMessage(GalleryTexts::kAwardReceivedTip);
}

nlohmann::json CatGalleryUI::DumpState() const {
    nlohmann::json cells = nlohmann::json::array();
    const CatGalleryGridView* grid = gridView.Get();
    if (grid) {
        for (const CatGalleryGridCell* cell : grid->LiveCells()) {
            const Engine::Image* img = cell->image.Get();
            // A locked cell, black at alpha 100/255, dumps an alpha of about 0.39 and "dark" true;
            // a cell without an image gives 0 and false.
            cells.push_back(
                {{"id", cell->CatId},
                 {"lock", ActiveOf(cell->lock)},
                 {"cursor1", ActiveOf(cell->cursor1)},
                 {"cursor2", ActiveOf(cell->cursor2)},
                 {"name", TextOf(cell->nameText)},
                 {"alpha", img ? img->color.a : 0.0f},
                 {"dark", img && img->color.r == 0 && img->color.g == 0 && img->color.b == 0}});
        }
    }
    const Engine::Slider* slider = progressSlider.Get();
    const Engine::ScrollRect* scroll = grid ? grid->scrollRect.Get() : nullptr;
    // The grid, its scroll view or the content can be missing; the offset then falls back to 0,
    // which is also its value at the top.
    const Engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    return {
        {"selected", grid ? grid->Context().SelectedCatId() : 0},
        {"name", TextOf(nameText)},
        {"level", TextOf(levelText)},
        {"unlock", TextOf(unlockStateText)},
        {"sellPrice", TextOf(sellPriceText)},
        {"mouseChance", TextOf(mouseChanceText)},
        {"unlockAward", TextOf(unlockAwardText)},
        {"progressAward", TextOf(progressAwardText)},
        {"progress", TextOf(progressText)},
        {"slider", slider ? slider->value() : 0.0f},
        {"doing", ActiveOf(doingButton)},
        {"wait", ActiveOf(waitButton)},
        {"done", ActiveOf(doneButton)},
        {"offset", content ? content->anchoredPosition().y : 0.0f},
        {"cellObjects", grid ? grid->CellObjectCount() : 0},
        {"cells", cells},
    };
}

void CatGalleryUI::Register() {
    // The strings are the field names the template uses, so renaming one here needs the same
    // change there.
    Engine::ComponentRegistry::Register<CatGalleryUI>("CatGalleryUI")
        .Field("gridView", &CatGalleryUI::gridView)
        .Field("detailImage", &CatGalleryUI::detailImage)
        .Field("nameText", &CatGalleryUI::nameText)
        .Field("levelText", &CatGalleryUI::levelText)
        .Field("unlockStateText", &CatGalleryUI::unlockStateText)
        .Field("sellPriceText", &CatGalleryUI::sellPriceText)
        .Field("mouseChanceText", &CatGalleryUI::mouseChanceText)
        .Field("unlockAwardText", &CatGalleryUI::unlockAwardText)
        .Field("progressAwardText", &CatGalleryUI::progressAwardText)
        .Field("progressText", &CatGalleryUI::progressText)
        .Field("progressSlider", &CatGalleryUI::progressSlider)
        .Field("doingButton", &CatGalleryUI::doingButton)
        .Field("waitButton", &CatGalleryUI::waitButton)
        .Field("doneButton", &CatGalleryUI::doneButton);
}

}  // namespace Nimbra
