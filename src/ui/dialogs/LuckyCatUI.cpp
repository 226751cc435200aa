/*
 * Runs the lucky cat's panel from its opening sound to the payout. Button 1 goes through
 * VideoReward, whose callback draws an outcome, pays it through DialogYard or just shows a tip,
 * then sends the lucky cat off and closes the panel. The draw comes after the video, so it goes by
 * the cat slots as they are then, not as they were at the tap.
 */
#include "ui/dialogs/LuckyCatUI.h"

#include "audio/AudioManager.h"
#include "economy/CatManager.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Random.h"
#include "tables/GlobalParamManager.h"
#include "ui/dialogs/DialogYard.h"
#include "ui/dialogs/VideoReward.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void LuckyCatUI::Open() {
    UIManager::OpenUI(UINameCode::LuckyCatUI);
}

void LuckyCatUI::OnUIOpen() {
    AudioManager::PlaySound(AudioSoundCode::lucky_cat_1);
}

LuckyCatUI::Outcome LuckyCatUI::Draw() {
    // Cat has the highest number, so cutting the range from 3 to 2 leaves RedPacket (0) and Fish
    // (1). Adding or reordering outcomes means changing these counts too.
    const int outcomes = CatManager::Instance().IsPoolFull() ? 2 : 3;
    return static_cast<Outcome>(Engine::Random::Range(0, outcomes));
}

void LuckyCatUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 1) {
        VideoReward::Request(*this, [this] { OnPlayNormalVideoAdSuccess(); });
    } else {
        DestroySelf();
    }
}

void LuckyCatUI::OnPlayNormalVideoAdSuccess() {
    switch (Draw()) {
        case Outcome::RedPacket:
            // The red packet is the host's to grant; the player is told
            // rather than left with a video watched for nothing visible.
            SimpleTipsUI::TipMessage(kNothingTip);
            break;
        case Outcome::Fish: {
            const double amount =
                CatManager::Instance().WaitingCatPrice() *
                static_cast<double>(GlobalParamManager::Instance().Lucky_Reward_Gold_Rate());
            DialogYard::PayFish(&gameObject(), amount);
            SimpleTipsUI::TipMessage(kFishTip);
            break;
        }
        case Outcome::Cat:
            DialogYard::AddLuckyAwardCat();
            SimpleTipsUI::TipMessage(kCatTip);
            break;
    }
    // Reached from all three outcomes, the red packet included, so one completed video uses up the
    // lucky cat.
    DialogYard::DismissLuckyCat();
    DestroySelf();
}

void LuckyCatUI::Register() {
    Engine::ComponentRegistry::Register<LuckyCatUI>("LuckyCatUI");
}

}  // namespace Nimbra
