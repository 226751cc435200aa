#pragma once
// The cattery panel (code CatteryUI): its level, output bonuses, daily mouse
// limit, the yard's fish and mice per second, and how far the fish ever
// earned has come toward the next level (percentage, slider, fish still
// missing). It follows fish and cat changes while open. The drag handler
// opens it when the cattery is touched.

#include "core/ScopedSubscription.h"
#include "core/events/GameEvents.h"
#include "engine/object/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class CatteryUI : public UIBase {
public:
    static constexpr const char* TAG = "[CatteryUI]";

    static void Open();
    static void Register();

    void OnButtonClickEvent(int arg) override;
    // The level, bonuses and outputs.
    void RefreshCatPart();
    // The way to the next level.
    void RefreshFishPart();

protected:
    void OnUIAwake() override;
    void OnUIStart() override;
    void OnUIDestroy() override;

private:
    void OnCatDataChange(const CatDataChangeEvent&);
    void OnFishDataChange(const FishDataChangeEvent&);

    Engine::Handle<Engine::Text> _levelText;
    Engine::Handle<Engine::Text> _progressText;
    Engine::Handle<Engine::Text> _remainText;
    Engine::Handle<Engine::Text> _fishBonusText;
    Engine::Handle<Engine::Text> _mouseBonusText;
    Engine::Handle<Engine::Text> _mouseLimitText;
    Engine::Handle<Engine::Text> _fishPerSecText;
    Engine::Handle<Engine::Text> _micePerSecText;
    Engine::Handle<Engine::Slider> _progressSlider;
    ScopedSubscription _catChange;
    ScopedSubscription _fishChange;
};

}  // namespace Nimbra
