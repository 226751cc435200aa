#pragma once
// The panel of a tapped lucky cat (code LuckyCatUI): after a video one of
// three outcomes is drawn (a red packet, which the game itself cannot pay and
// so says so in a tip; fish worth the waiting cat's price times
// Lucky_Reward_Gold_Rate; or a free cat, never drawn while the cat slots are
// full). The lucky cat then leaves. Other buttons close and leave it there.

#include "ui/framework/UIBase.h"

namespace Nimbra {

class LuckyCatUI : public UIBase {
public:
    static constexpr const char* TAG = "[LuckyCatUI]";
    enum class Outcome { RedPacket = 0, Fish = 1, Cat = 2 };

    static constexpr const char* kFishTip = "恭喜~奖励大量鱼干";
    static constexpr const char* kCatTip = "恭喜~奖励猫咪一只";
    static constexpr const char* kNothingTip = "这次没有奖励，下次好运~";

    static void Open();
    static void Register();
    // Draws an outcome on the shared random source (the cat only with a free slot).
    static Outcome Draw();

    void OnButtonClickEvent(int arg) override;
    void OnPlayNormalVideoAdSuccess();

protected:
    void OnUIOpen() override;
};

}  // namespace Nimbra
