#pragma once
// The panel of a tapped wild cat (code WildCatUI): after a video the wild cat
// is sent away for fish (the waiting cat's price at that moment times
// Wild_Reward_Rate); any other button closes and leaves it in the yard.
// A tap on a wild cat opens it.

#include <cstdint>

#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class WildCatUI : public UIBase {
public:
    static constexpr const char* TAG = "[WildCatUI]";

    static void Open(int catIndex);
    static void Register();
    // The reward for sending the wild cat away, at this moment.
    static double RewardAmount();

    void OnButtonClickEvent(int arg) override;
    void OnPlayNormalVideoAdSuccess();

protected:
    void OnUIOpen() override;

private:
    Engine::Handle<Engine::Text> _fishText;
    std::int32_t _catIndex = -1;
};

}  // namespace Nimbra
