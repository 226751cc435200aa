/*
 * Shows the cattery in two parts that refresh separately: level, bonuses and outputs from
 * CatManager, and the progress toward the next level from FishManager's accumulated fish.
 * OnUIAwake subscribes to the change events, OnUIStart fills both parts for the first time, and
 * the handlers then redraw what an event can affect. The subscriptions are dropped in OnUIDestroy.
 */
#include "ui/dialogs/CatteryUI.h"

#include <fmt/format.h>

#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "economy/GoldUtils.h"
#include "engine/object/ComponentRegistry.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void CatteryUI::Open() {
    UIManager::OpenUI(UINameCode::CatteryUI);
}

void CatteryUI::OnUIAwake() {
    _fishChange = ScopedSubscription::Make<FishDataChangeEvent>(
        EventHandler::Of<&CatteryUI::OnFishDataChange>(*this));
    // A new cat changes the outputs, a level up the bonuses and the way ahead.
    _catChange = ScopedSubscription::Make<CatDataChangeEvent>(
        EventHandler::Of<&CatteryUI::OnCatDataChange>(*this));
}

void CatteryUI::OnUIStart() {
    RefreshCatPart();
    RefreshFishPart();
}

void CatteryUI::OnUIDestroy() {
    _fishChange.Reset();
    _catChange.Reset();
}

// A level up replaces the next level's condition as well, so the progress is redrawn along with
// the cat part.
void CatteryUI::OnCatDataChange(const CatDataChangeEvent&) {
    RefreshCatPart();
    RefreshFishPart();
}

// Fish gains move only the progress, so the level, bonus and output texts are left alone.
void CatteryUI::OnFishDataChange(const FishDataChangeEvent&) {
    RefreshFishPart();
}

void CatteryUI::RefreshCatPart() {
    CatManager& cats = CatManager::Instance();
    auto td = cats.GetCatteryTableDataItem();
    // Without a table row for the current level the texts keep what they showed before.
    if (!td) {
        KLog::E(TAG, fmt::format("RefreshCatPart; td==null; level={}", cats.CatteryLevel()));
        return;
    }
    DialogWidgets::SetText(_levelText, fmt::format("Lv.{}", td->Level));
    DialogWidgets::SetText(_fishPerSecText, cats.AutoFishOutputSumPerSecText());
    DialogWidgets::SetText(_micePerSecText, cats.AutoMouseMaxOutputSumPerSecText());
    DialogWidgets::SetText(_fishBonusText, fmt::format("{}%", td->GoldPercentage));
    DialogWidgets::SetText(_mouseBonusText, fmt::format("{}%", td->RpPercentage));
    DialogWidgets::SetText(_mouseLimitText, td->RpDes);
}

void CatteryUI::RefreshFishPart() {
    CatManager& cats = CatManager::Instance();
    if (!cats.GetCatteryTableDataItem()) {
        KLog::E(TAG, "OnGoldDataChangeEvent; td==null");
        return;
    }
    // A null next row means the top level, which gives "100%", a full slider and 0 remaining.
    // Otherwise, with 250 fish earned and a condition of 1000, the text is " 25%", the slider 0.25
    // and the remainder 750.
    auto next = cats.GetNextLevelCatteryTableDataItem();
    const auto p = DialogTexts::Cattery(next != nullptr, FishManager::Instance().FishAccNum(),
                                        next ? next->Condition : 0);
    DialogWidgets::SetText(_progressText, p.percentText);
    DialogWidgets::SetSlider(_progressSlider, p.slider);
    DialogWidgets::SetText(_remainText, GoldUtils::ConvertNumAbbreviation(p.remaining));
}

void CatteryUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 0) DestroySelf();
}

void CatteryUI::Register() {
    // The strings are the names the bindings go by, so renaming a member here does not call for a
    // new string.
    Engine::ComponentRegistry::Register<CatteryUI>("CatteryUI")
        .Field("levelText", &CatteryUI::_levelText)
        .Field("progressText", &CatteryUI::_progressText)
        .Field("remainText", &CatteryUI::_remainText)
        .Field("fishBonusText", &CatteryUI::_fishBonusText)
        .Field("mouseBonusText", &CatteryUI::_mouseBonusText)
        .Field("mouseLimitText", &CatteryUI::_mouseLimitText)
        .Field("fishPerSecText", &CatteryUI::_fishPerSecText)
        .Field("micePerSecText", &CatteryUI::_micePerSecText)
        .Field("progressSlider", &CatteryUI::_progressSlider);
}

}  // namespace Nimbra
