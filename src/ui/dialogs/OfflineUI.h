#pragma once
// The award for time spent away (code OfflineUI): how long the player was
// gone and the fish earned meanwhile; button 0 takes it, button 1 takes twice
// as much after a video. The award is taken once: taking it clears the time
// away, so a second receipt pays nothing. The boot flow opens it.

#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class OfflineUI : public UIBase {
public:
    static constexpr const char* TAG = "OfflineUI";

    static void Open();
    static void Register();

    void OnButtonClickEvent(int arg) override;
    void ReceiveOfflineAwardAndClose(float rate);

protected:
    void OnUIOpen() override;

private:
    Engine::Handle<Engine::Text> _timeText;
    Engine::Handle<Engine::Text> _amountText;
    // Label of the video button: the doubled amount.
    Engine::Handle<Engine::Text> _doubleAmountText;
    bool _received = false;
};

}  // namespace Nimbra
