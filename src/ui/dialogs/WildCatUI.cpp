#include "ui/dialogs/WildCatUI.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/GoldUtils.h"
#include "engine/object/ComponentRegistry.h"
#include "tables/GlobalParamManager.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/DialogYard.h"
#include "ui/dialogs/VideoReward.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void WildCatUI::Open(int catIndex) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra("index", catIndex);
    UIManager::OpenUI(UINameCode::WildCatUI, std::move(param));
}

double WildCatUI::RewardAmount() {
    return CatManager::Instance().WaitingCatPrice() *
           static_cast<double>(GlobalParamManager::Instance().Wild_Reward_Rate());
}

void WildCatUI::OnUIOpen() {
    _catIndex = ExtraParam().GetExtra<int>("index");
    DialogWidgets::SetText(_fishText, "+" + GoldUtils::ConvertNumAbbreviation(RewardAmount()));
    AudioManager::PlaySound(AudioSoundCode::wild_cat_1);
}

void WildCatUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 1) {
        VideoReward::Request(*this, [this] { OnPlayNormalVideoAdSuccess(); });
    } else {
        DestroySelf();
    }
}

void WildCatUI::OnPlayNormalVideoAdSuccess() {
    // The wild cat may have left meanwhile (merged away is impossible, but a
    // reloaded save or a second panel may have removed it): nothing is paid then.
    if (!DialogYard::HoldsWildCat(_catIndex)) {
        KLog::W(TAG, fmt::format("OnPlayNormalVideoAdSuccess; wild cat gone; index={}", _catIndex));
        DestroySelf();
        return;
    }
    const double amount = RewardAmount();  // the price of this moment, not of the opening
    DialogYard::PayFish(&gameObject(), amount);
    DialogYard::RemoveWildCat(_catIndex);
    DestroySelf();
}

void WildCatUI::Register() {
    Engine::ComponentRegistry::Register<WildCatUI>("WildCatUI")
        .Field("fishText", &WildCatUI::_fishText);
}

}  // namespace Nimbra
