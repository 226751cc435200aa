/*
 * Presents one cat kind, identified by the id that Open passes as an extra. OnUIOpen stores that
 * id in _catId and fills the widgets from the cat's table row; a button click looks the row up
 * again from the stored id, acts on it and closes the panel.
 */
#include "ui/dialogs/CatLevelUpUI.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "core/KLog.h"
#include "economy/CatManager.h"
#include "engine/object/ComponentRegistry.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void CatLevelUpUI::Open(int catId) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra("catId", catId);
    UIManager::OpenUI(UINameCode::CatLevelUpUI, std::move(param));
}

void CatLevelUpUI::OnUIOpen() {
    _catId = ExtraParam().GetExtra<int>("catId");
    auto td = CatManager::GetCatTableDataItem(_catId);
    if (!td) {
        KLog::E(TAG, fmt::format("td==null; catId={}", _catId));
        return;
    }
    // Both groups are set on each opening, so a group the template leaves visible is hidden when
    // the cat is not of its type.
    DialogWidgets::SetActive(_normalButtons, td->Is(CatType::Normal));
    DialogWidgets::SetActive(_specialButtons, td->Is(CatType::Special));
    DialogWidgets::SetText(_nameText, td->Name);
    DialogWidgets::SetText(_priceText, CatManager::Instance().GetCatPriceText(_catId));
    DialogWidgets::SetText(_mouseRateText, fmt::format("{}%", td->MousePercentage));
    DialogWidgets::SetCatImage(_catImage, *td);
    AudioManager::PlaySound(AudioSoundCode::level_up_1);
}

void CatLevelUpUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    auto td = CatManager::GetCatTableDataItem(_catId);
    if (!td) {
        KLog::E(TAG, fmt::format("td==null; catId={}", _catId));
        return;
    }
    // Button 2 opens the gallery without counting an award, button 1 counts the award for this
    // cat, and other buttons go straight to closing.
    if (arg == 2) {
        UIManager::OpenUI(UINameCode::CatSpeicalGalleryUI);
    } else if (arg == 1) {
        CatManager::Instance().IncreaseAwardReceivedNum(td->Id);
    }
    DestroySelf();
}

void CatLevelUpUI::Register() {
    Engine::ComponentRegistry::Register<CatLevelUpUI>("CatLevelUpUI")
        .Field("catImage", &CatLevelUpUI::_catImage)
        .Field("nameText", &CatLevelUpUI::_nameText)
        .Field("priceText", &CatLevelUpUI::_priceText)
        .Field("mouseRateText", &CatLevelUpUI::_mouseRateText)
        .Field("normalButtons", &CatLevelUpUI::_normalButtons)
        .Field("specialButtons", &CatLevelUpUI::_specialButtons);
}

}  // namespace Nimbra
