#pragma once
// On a dialog's plate: each time the panel shows, the plate grows from a
// little smaller than its size to its size with a slight overshoot, so a
// panel opens with a short scale-in instead of popping up. Real time, so a
// paused or doubled game speed does not change it; the plate's taps work
// from the first frame (it only scales about its centre).

#include "engine/object/Component.h"

namespace Nimbra {

class PanelScaleIn : public Engine::Component {
public:
    static constexpr float kFrom = 0.85f;
    static constexpr float kSeconds = 0.2f;

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameHooks() const override { return false; }

private:
    float _from = kFrom;
    float _seconds = kSeconds;
};

}  // namespace Nimbra
