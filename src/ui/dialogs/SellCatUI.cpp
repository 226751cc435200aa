/*
 * Offers a cat for sale and hands the decision on. Open packs the slot index and the cat's kind
 * into the extras, OnUIOpen unpacks them into fields and fills the labels, and buttons 1 and 2 end
 * in Sell with rate 1 or 2. Both values are kept because the slot may hold another cat by the time
 * a video ends, and DialogYard::SellCat checks the pair.
 */
#include "ui/dialogs/SellCatUI.h"

#include <fmt/format.h>

#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/GoldUtils.h"
#include "engine/object/ComponentRegistry.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/DialogYard.h"
#include "ui/dialogs/VideoReward.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void SellCatUI::Open(int catIndex, int catId) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra("index", catIndex);
    param->PutExtra("id", catId);
    UIManager::OpenUI(UINameCode::SellCatUI, std::move(param));
}

void SellCatUI::OnUIOpen() {
    _catIndex = ExtraParam().GetExtra<int>("index");
    _catId = ExtraParam().GetExtra<int>("id");
    auto td = CatManager::GetCatTableDataItem(_catId);
    // An id without a table row leaves the labels and picture as they were, and the panel stays
    // open.
    if (!td) {
        KLog::E(TAG, "td=null");
        return;
    }
    DialogWidgets::SetText(_nameText, td->Name);
    DialogWidgets::SetText(_priceText, GoldUtils::ConvertNumAbbreviation(td->SellPrice));
    // Has to agree with the rate 2 that button 2 passes to Sell: a price of 150 is shown here as
    // 300.
    DialogWidgets::SetText(_doublePriceText, GoldUtils::ConvertNumAbbreviation(td->SellPrice * 2));
    DialogWidgets::SetCatImage(_catImage, *td);
}

void SellCatUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
        case 0:
            DestroySelf();
            break;
        case 1:
            Sell(1);
            break;
        case 2:
            VideoReward::Request(*this, [this] { OnPlayNormalVideoAdSuccess(); });
            break;
        default:
            break;
    }
}

void SellCatUI::OnPlayNormalVideoAdSuccess() {
    Sell(2);
}

void SellCatUI::Sell(int rate) {
    // A cat merged or sold meanwhile is not there to sell: nothing is paid.
    DialogYard::SellCat(_catIndex, _catId, rate);
    // Closes after a refused sale too, since the stored index and id no longer describe a cat that
    // is there.
    DestroySelf();
}

void SellCatUI::Register() {
    Engine::ComponentRegistry::Register<SellCatUI>("SellCatUI")
        .Field("catImage", &SellCatUI::_catImage)
        .Field("nameText", &SellCatUI::_nameText)
        .Field("priceText", &SellCatUI::_priceText)
        .Field("doublePriceText", &SellCatUI::_doublePriceText);
}

}  // namespace Nimbra
