/*
 * Shows the award when the panel opens and pays it through either of two buttons. Both end in
 * ReceiveOfflineAwardAndClose, which reads the award from CatManager again, so the labels are for
 * display only. _received is cleared on each open and set by the first payment; later calls just
 * close the panel.
 */
#include "ui/dialogs/OfflineUI.h"

#include <fmt/format.h>

#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/GoldUtils.h"
#include "engine/object/ComponentRegistry.h"
#include "storage/SaveEvent.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/DialogYard.h"
#include "ui/dialogs/VideoReward.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void OfflineUI::Open() {
    UIManager::OpenUI(UINameCode::OfflineUI);
}

void OfflineUI::OnUIOpen() {
    _received = false;
    const auto [seconds, fish] = CatManager::Instance().GetOfflineFishAward();
    KLog::D(TAG, fmt::format("num = {}", fish));
    DialogWidgets::SetText(_timeText, DialogTexts::OfflineTimeText(seconds));
    DialogWidgets::SetText(_amountText, "+" + GoldUtils::ConvertNumAbbreviation(fish));
    DialogWidgets::SetText(_doubleAmountText, "+" + GoldUtils::ConvertNumAbbreviation(fish * 2));
}

void OfflineUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 0) {
        ReceiveOfflineAwardAndClose(1);
    } else if (arg == 1) {
        // Nothing is paid yet: the panel stays as it is until the completion runs, so button 0 can
        // still take the single award meanwhile.
        VideoReward::Request(*this, [this] { ReceiveOfflineAwardAndClose(2); });
    }
}

void OfflineUI::ReceiveOfflineAwardAndClose(float rate) {
    // A second press before the panel has gone pays nothing more.
    if (!_received) {
        _received = true;
        CatManager& cats = CatManager::Instance();
        // Read before ClearOfflineTime below, which ends the award; an award of 150 at rate 2 pays
        // 300.
        const double fish = cats.GetOfflineFishAward().second;
        const double amount = static_cast<double>(rate) * fish;
        // Lives to the end of this block, so the payment and the clearing both fall inside it.
        SaveEvent scope("offline award");
        DialogYard::PayFish(_amountText ? &_amountText->gameObject() : &gameObject(), amount);
        cats.ClearOfflineTime();
    }
    DestroySelf();
}

void OfflineUI::Register() {
    Engine::ComponentRegistry::Register<OfflineUI>("OfflineUI")
        .Field("timeText", &OfflineUI::_timeText)
        .Field("amountText", &OfflineUI::_amountText)
        .Field("doubleAmountText", &OfflineUI::_doubleAmountText);
}

}  // namespace Nimbra
