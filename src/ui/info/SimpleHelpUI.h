#pragma once
// The help panel (code SimpleHelpUI): title and text of one row of the help
// table. Without that row the template's texts stay. Button 0 closes.

#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class SimpleHelpUI : public UIBase {
public:
    static constexpr const char* TAG = "SimpleHelpUI";
    static constexpr const char* kHelpIdKey = "helpId";
    // The Id of a help table row.
    enum class HelpIdEnum {
        None = 0,
        PowerGet = 1,
        Rank = 2,
        WithdrawLevel = 3,
        WithdrawSpeical = 4
    };

    // Opens the panel with int "helpId".
    static void OpenHelpPanel(HelpIdEnum pos);

    void OnButtonClickEvent(int arg) override;

    // Template fields: "title", "content" (paths of the two texts).
    static void Register();

protected:
    void OnUIOpen() override;

private:
    Engine::Handle<Engine::Text> _titleText;
    Engine::Handle<Engine::Text> _contentText;
};

}  // namespace Nimbra
