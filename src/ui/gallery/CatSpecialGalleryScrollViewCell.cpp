/*
 * Shows one special cat with its unlock condition and award, and lets the player claim that award.
 * UpdateContent keeps the record it is handed and fills the texts and the icon, then UpdateState
 * picks the buttons and backgrounds from the economy. A cell is reused for other records as the
 * list scrolls, so a click acts on the record handed over last.
 */
#include "ui/gallery/CatSpecialGalleryScrollViewCell.h"

#include <string>

#include "audio/AudioManager.h"
#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/CatUtils.h"
#include "economy/GoldUtils.h"
#include "engine/object/ComponentRegistry.h"
#include "storage/SaveEvent.h"
#include "tables/AwardUtils.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"
#include "ui/gallery/GalleryTexts.h"

namespace Nimbra {

namespace {
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
bool ActiveOf(const Engine::Handle<Engine::GameObject>& object) {
    const Engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}
nlohmann::json TextOf(const Engine::Handle<Engine::Text>& text) {
    const Engine::Text* t = text.Get();
    return t ? nlohmann::json(t->text()) : nlohmann::json();
}
}  // namespace

void CatSpecialGalleryScrollViewCell::UpdateContent(const CatTableDataItem& itemData) {
    // Only the address is kept, so the record must outlive its use here. It is set before
    // UpdateState runs, which reads it without a null check.
    _itemData = &itemData;
    if (Engine::Text* t = nameText.Get()) t->SetText(itemData.Name);
    CatManager& cats = CatManager::Instance();
    const TransTableDataItem* trans = cats.GetTransTableDataItemByCatId(itemData.Id);
    if (!trans) {
        KLog::E(kTag, "transTd==null; catId=" + std::to_string(itemData.Id));
        return;
    }
    if (Engine::Text* t = conditionText.Get()) t->SetText(trans->Des);
    auto award = AwardUtils::GetAwardTableDataItem(itemData.UpgradeRewardId);
    if (!award) {
        KLog::E(kTag, "awardTd==null; catId=" + std::to_string(itemData.Id) +
                          "; awardId=" + std::to_string(itemData.UpgradeRewardId));
        return;
    }
    if (Engine::Text* t = awardText.Get())
        t->SetText(GoldUtils::ConvertNumAbbreviation(award->AwardMax));
    if (Engine::Image* img = image.Get()) {
        img->sprite = CatUtils::GetCatBodyIcon(itemData);
        img->SetNativeSize();
    }
    UpdateState();
}

void CatSpecialGalleryScrollViewCell::UpdateState() {
    CatManager& cats = CatManager::Instance();
    const bool unlocked = cats.IsCatUnlock(_itemData->Id);
    // The received mark counts only for an unlocked cat, which keeps the three buttons exclusive:
    // a locked cat shows "doing", an unlocked one "wait", and after the claim "done".
    const bool received = unlocked && cats.IsSpecialUnlockAwardReceived(_itemData->Id);
    SetActive(doingButton, !unlocked);
    SetActive(waitButton, unlocked && !received);
    SetActive(doneButton, received);
    // The "doing" background serves two states, locked and received; the "wait" one appears only
    // for an award that can be claimed.
    SetActive(doingBg, !unlocked || received);
    SetActive(waitBg, unlocked && !received);
    SetActive(doneMask, received);
}

void CatSpecialGalleryScrollViewCell::OnButtonClickEvent(int arg) {
    AudioManager::PlaySound(AudioSoundCode::click_1);
    // The sound has played by now, also for a click that is dropped here for want of a record or
    // for an argument other than 0 and 1.
    if (!_itemData || (arg != 0 && arg != 1)) return;
    if (arg == 1) {
        CatManager& cats = CatManager::Instance();
        const std::int32_t id = _itemData->Id;
        if (cats.IsCatUnlock(id) && !cats.IsSpecialUnlockAwardReceived(id)) {
            // The scope ends with this block, so before the panel, and this cell with it, is
            // destroyed below.
            SaveEvent scope("gallery claim");
            cats.IncreaseAwardReceivedNum(id);
            SimpleTipsUI::TipMessage(GalleryTexts::kAwardReceivedTip);
        } else {
            KLog::W(kTag, "the unlock award cannot be received now; catId=" + std::to_string(id));
        }
    }
    // Button 0, a claim and a refused claim all arrive here, so each of them closes the panel. It
    // stays the last step because this cell belongs to that panel.
    UIManager::DestroyUI(UINameCode::CatSpeicalGalleryUI);
}

nlohmann::json CatSpecialGalleryScrollViewCell::DumpState() const {
    // The id reads 0 until the cell has been handed a record.
    return {{"id", _itemData ? _itemData->Id : 0}, {"name", TextOf(nameText)},
            {"condition", TextOf(conditionText)},  {"award", TextOf(awardText)},
            {"doing", ActiveOf(doingButton)},      {"wait", ActiveOf(waitButton)},
            {"done", ActiveOf(doneButton)},        {"doingBg", ActiveOf(doingBg)},
            {"waitBg", ActiveOf(waitBg)},          {"doneMask", ActiveOf(doneMask)}};
}

void CatSpecialGalleryScrollViewCell::Register() {
    using Cell = CatSpecialGalleryScrollViewCell;
    Engine::ComponentRegistry::Register<Cell>("CatSpecialGalleryScrollViewCell")
        .Field("nameText", &Cell::nameText)
        .Field("conditionText", &Cell::conditionText)
        .Field("awardText", &Cell::awardText)
        .Field("image", &Cell::image)
        .Field("doingButton", &Cell::doingButton)
        .Field("waitButton", &Cell::waitButton)
        .Field("doneButton", &Cell::doneButton)
        .Field("doingBg", &Cell::doingBg)
        .Field("waitBg", &Cell::waitBg)
        .Field("doneMask", &Cell::doneMask);
}

}  // namespace Nimbra
